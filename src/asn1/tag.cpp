/*
 * Formats a tag as bracketed text, with the class keyword before the number except for context
 * tags: Tag{Application, 3} gives "[APPLICATION 3]".
 */
#include "asn1/tag.h"

namespace asn1 {

std::string TagText(const Tag& tag) {
  const char* prefix = "";
  switch (tag.tagClass) {
    case TagClass::Universal:
      prefix = "UNIVERSAL ";
      break;
    case TagClass::Application:
      prefix = "APPLICATION ";
      break;
    case TagClass::Context:
      break;
    case TagClass::Private:
      prefix = "PRIVATE ";
      break;
  }
  return "[" + std::string(prefix) + std::to_string(tag.number) + "]";
}

}  // namespace asn1
