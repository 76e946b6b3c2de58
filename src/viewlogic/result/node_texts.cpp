/*
 * Builds three texts for one node of a result document: the Value window's text, the Additional
 * Info window's text and the name tip of its cells. Each works from the node's XML element or the
 * document and hands the work to the names and result text helpers.
 */
#include "viewlogic/result/node_texts.h"

#include <optional>
#include <string_view>

#include "names/node_names.h"
#include "names/oid_names.h"
#include "result/document_texts.h"
#include "result/node_accessors.h"

namespace viewlogic {

std::string ValueWindowText(const result::ResultDocument& document, result::NodeId node, ValueMode mode) {
  const pugi::xml_node element = document.Node(node).element;
  // The mode's rendering of the raw value is the default; only the Text mode may replace it below.
  std::string text = ValueDisplayText(result::ValueText(element), mode);
  // A string that is valid UTF-8 reads as its characters, not one character per byte.
  if (mode == ValueMode::Text)
    if (std::optional<std::string> readable = names::ElementReadableText(element)) text = std::move(*readable);
  // A registered identifier name is appended on a new line in every mode, after whatever text the
  // value gave.
  if (const std::optional<names::OidName> name = names::ElementOidName(element)) {
    text += '\n';
    text += names::OidNameLine(*name);
  }
  return text;
}

std::string AddInfoWindowText(const result::ResultDocument& document, result::NodeId node, AddInfoView view) {
  // Only Information maps to the Information mode; every other view gives Description.
  const auto mode =
      view == AddInfoView::Information ? result::AddInfoMode::Information : result::AddInfoMode::Description;
  return result::AddInfoText(document, node, mode);
}

std::string NodeNameTip(const result::ResultDocument& document, result::NodeId node) {
  return names::ElementNameTip(document.Node(node).element);
}

}  // namespace viewlogic
