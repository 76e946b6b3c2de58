/*
 * Derives texts from a result document's state: name paths, the titles, widths and values of
 * additional columns, which of those columns hold any data, and a node's additional info. Each
 * message's column values sit in one XML block, with one value per column. A single space stands
 * for an empty value, and ColumnsWithData tells data from no data by that space.
 */
#include "result/document_texts.h"

#include "result/node_accessors.h"
#include "result/xml_text.h"

#include <algorithm>

namespace result {

namespace {

// Only the two characters backslash and n become CR LF, so "a\nb" written with a literal backslash
// becomes "a", CR LF, "b"; a lone backslash, or one at the end, is copied as it is.
std::string ExpandLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += "\r\n";
      ++i;
      continue;
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace

std::string NamePath(const ResultDocument& document, NodeId id) {
  const NamePaths& paths = document.State().namePaths;
  // Without any name paths, no index is looked up and the result is empty.
  if (paths.Size() == 0) return {};
  return StripValueSuffix(paths.Text(document.Node(id).nameIndex));
}

std::string ColumnTitle(pugi::xml_node columnDef) {
  return columnDef.name();
}

int ColumnWidthChars(pugi::xml_node columnDef) {
  // The first attribute whose name contains WIDTH, in any case, decides; a value that is not a
  // decimal number or does not fit an int gives 0.
  for (pugi::xml_attribute attribute = columnDef.first_attribute(); attribute; attribute = attribute.next_attribute()) {
    if (!ContainsIgnoreCase(attribute.name(), "WIDTH")) continue;
    const std::optional<std::int64_t> width = ParseDecimal(attribute.value());
    if (!width || *width < INT32_MIN || *width > INT32_MAX) return 0;
    return static_cast<int>(*width);
  }
  return 0;
}

int AdditionalColumnWidth(int widthChars, int letterWidth, int titleWidth) {
  // 12 characters at 7 pixels give 94; anything below 50, such as 0 from a missing width, uses the
  // title's width plus 20.
  const int width = widthChars * letterWidth + 10;
  return width < 50 ? titleWidth + 20 : width;
}

std::string ColumnValue(const ResultDocument& document, NodeId message, std::size_t column) {
  return std::string(ColumnValueView(document, message, column));
}

std::string_view ColumnValueView(const ResultDocument& document, NodeId message, std::size_t column) {
  const DocumentState& state = document.State();
  // Without column definitions every value is a single space.
  if (state.columnDefs.empty()) return " ";
  const pugi::xml_node block = state.columnValues[message];
  // Text that starts the block, kept as its value, counts as its first node.
  std::size_t index = column;
  std::string_view text;
  // When the block starts with text, that text is column 0 and column i is child i - 1; otherwise
  // column i is child i. With leading text, column 2 is the second child.
  if (*block.value() != '\0' && index-- == 0) {
    text = block.value();
  } else {
    pugi::xml_node value = block.first_child();
    // The walk stops early at a null node when the block has fewer children than the index.
    for (std::size_t i = 0; value && i < index; ++i) value = value.next_sibling();
    text = NodeText(value);
  }
  // An empty value shows as a single space, like a missing one.
  if (text.empty()) return " ";
  return text;
}

std::vector<bool> ColumnsWithData(const ResultDocument& document) {
  const std::size_t columns = document.State().columnDefs.size();
  std::vector<bool> found(columns, false);
  std::size_t missing = columns;
  const NodeTree& tree = document.Tree();
  // Message ids are taken as 0 up to MessageCount - 1, and the scan stops as soon as every column
  // has been seen with data.
  for (NodeId id = 0; id < tree.MessageCount() && missing > 0; ++id) {
    for (std::size_t i = 0; i < columns; ++i) {
      // A value that is exactly one space counts as no data.
      if (found[i] || ColumnValue(document, id, i) == " ") continue;
      found[i] = true;
      --missing;
    }
  }
  return found;
}

std::string AddInfoText(const ResultDocument& document, NodeId id, AddInfoMode mode) {
  const pugi::xml_node element = document.Node(id).element;
  // Description mode needs no text table and always returns the expanded description.
  if (mode == AddInfoMode::Description) return ExpandLineBreaks(DescriptionText(element));

  // Without a text table no reference can be looked up, and nothing is added.
  const DocumentState& state = document.State();
  if (!state.textTable) return {};
  std::string text;
  // Each attribute whose name contains TEXTID or LINKID, in any case, adds its looked-up text
  // followed by a line break. An unknown id adds only the line break. A name containing both adds
  // two lines.
  for (pugi::xml_attribute attribute = element.first_attribute(); attribute; attribute = attribute.next_attribute()) {
    for (std::string_view kind : {std::string_view("TEXTID"), std::string_view("LINKID")}) {
      if (!ContainsIgnoreCase(attribute.name(), kind)) continue;
      const auto entry = state.textEntries.find(attribute.value());
      if (entry != state.textEntries.end()) text += entry->second;
      text += "\r\n";
    }
  }
  return ExpandLineBreaks(text);
}

}  // namespace result
