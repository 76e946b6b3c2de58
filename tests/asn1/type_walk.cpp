/*
 * Helpers for the ASN.1 tests. Walk follows a '/'-separated path from a type found by FindType,
 * where '*' moves to the element of the resolved type and any other step to a named component, and
 * gives null once a step finds nothing. TagsText joins the tag texts in list order. Reachable
 * collects each type linked from a root once, by a depth-first search over references, elements,
 * components and open-table entries, skipping nulls and types already seen.
 */
#include "asn1/type_walk.h"

#include <set>
#include <sstream>

namespace asn1test {

const asn1::Type* Walk(const asn1::ModuleSet& set, const std::string& path) {
  std::stringstream steps(path);
  std::string step;
  std::getline(steps, step, '/');
  const asn1::Type* type = set.FindType(step);
  while (type != nullptr && std::getline(steps, step, '/')) {
    if (step == "*") {
      type = type->Resolved()->element;
      continue;
    }
    const asn1::Component* component = type->FindComponent(step);
    type = component != nullptr ? component->type : nullptr;
  }
  return type;
}

std::string TagsText(const asn1::Type& type) {
  std::string text;
  for (const asn1::Tag& tag : type.tags) {
    if (!text.empty()) text += ' ';
    text += asn1::TagText(tag);
  }
  return text;
}

std::vector<const asn1::Type*> Reachable(const asn1::Type& root) {
  std::vector<const asn1::Type*> found;
  std::set<const asn1::Type*> seen;
  std::vector<const asn1::Type*> stack{&root};
  while (!stack.empty()) {
    const asn1::Type* type = stack.back();
    stack.pop_back();
    if (type == nullptr || !seen.insert(type).second) continue;
    found.push_back(type);
    stack.push_back(type->referenced);
    stack.push_back(type->element);
    for (const asn1::Component& component : type->components) stack.push_back(component.type);
    if (type->openTable != nullptr) {
      for (const auto& entry : type->openTable->entries) stack.push_back(entry.type);
    }
  }
  return found;
}

std::string ModuleText(const std::string& tagDefault, const std::string& body) {
  return "M DEFINITIONS " + tagDefault + " ::= BEGIN\n" + body + "\nEND\n";
}

}  // namespace asn1test
