#pragma once
// The filter dialog's rules without widgets: its caption, the tab labels and their
// colours, when the Param/Value condition can be chosen and what the definitions
// list shows.
#include <cstddef>
#include <string>

#include "result/filters.h"
#include "viewlogic/palette.h"

namespace viewlogic {

// Caption until a filter file was read.
inline constexpr const char kFilterDialogInitialCaption[] = "Filter Definition";

// "Filter Settings  (<name>)" with the file's name without its folder.
std::string FilterDialogCaption(const std::string& fileName);

// "Filter 01" ... "Filter 10" for filter 0 ... 9.
std::string FilterTabLabel(int n);

// Filter and criterion tabs alike: maroon when the tab's filter or criterion is in use,
// otherwise green on the active tab and navy on the others.
RgbColour FilterTabColour(bool inUse, bool active);

// The stored starting tab, or the first tab when it is out of range.
int FilterStartTab(int stored);

// The entries of the condition list, in the order of result::FilterLink.
inline constexpr const char* kFilterLinkEntries[] = {"Parameter or Value", "Parameter and Value", "Parameter = Value"};

// The condition only matters when both Param and Value have a pattern.
bool FilterLinkEnabled(const result::FilterSlot& slot);

// The definitions list's first column: the fixed criteria by their long captions,
// additional columns by their names.
std::string DefinitionCaption(std::size_t criterion, const std::string& name);

// The definitions list's second column: the pattern, "[NOT] " before a negated one.
std::string DefinitionPattern(const result::Criterion& criterion);

}  // namespace viewlogic
