/*
 * Gives display names and universal tag numbers for the built-in kinds, plus the lookups on a
 * loaded type. Resolved walks the referenced pointers to the type that carries the structure.
 * FindComponent and FindNamedNumber search that resolved type's lists, so calling them on a
 * reference reaches the referenced type's members. OpenTypeTable::Find is a linear search over its
 * entries by exact key text.
 */
#include "asn1/type.h"

namespace asn1 {

const char* TypeKindName(TypeKind kind) {
  switch (kind) {
    case TypeKind::Unresolved:
      return "unresolved";
    case TypeKind::Boolean:
      return "BOOLEAN";
    case TypeKind::Integer:
      return "INTEGER";
    case TypeKind::Enumerated:
      return "ENUMERATED";
    case TypeKind::Real:
      return "REAL";
    case TypeKind::BitString:
      return "BIT STRING";
    case TypeKind::OctetString:
      return "OCTET STRING";
    case TypeKind::Null:
      return "NULL";
    case TypeKind::ObjectIdentifier:
      return "OBJECT IDENTIFIER";
    case TypeKind::RelativeOid:
      return "RELATIVE-OID";
    case TypeKind::OidIri:
      return "OID-IRI";
    case TypeKind::RelativeOidIri:
      return "RELATIVE-OID-IRI";
    case TypeKind::ObjectDescriptor:
      return "ObjectDescriptor";
    case TypeKind::External:
      return "EXTERNAL";
    case TypeKind::EmbeddedPdv:
      return "EMBEDDED PDV";
    case TypeKind::CharacterString:
      return "CHARACTER STRING";
    case TypeKind::Utf8String:
      return "UTF8String";
    case TypeKind::NumericString:
      return "NumericString";
    case TypeKind::PrintableString:
      return "PrintableString";
    case TypeKind::TeletexString:
      return "TeletexString";
    case TypeKind::VideotexString:
      return "VideotexString";
    case TypeKind::Ia5String:
      return "IA5String";
    case TypeKind::GraphicString:
      return "GraphicString";
    case TypeKind::VisibleString:
      return "VisibleString";
    case TypeKind::GeneralString:
      return "GeneralString";
    case TypeKind::UniversalString:
      return "UniversalString";
    case TypeKind::BmpString:
      return "BMPString";
    case TypeKind::UtcTime:
      return "UTCTime";
    case TypeKind::GeneralizedTime:
      return "GeneralizedTime";
    case TypeKind::Time:
      return "TIME";
    case TypeKind::Date:
      return "DATE";
    case TypeKind::TimeOfDay:
      return "TIME-OF-DAY";
    case TypeKind::DateTime:
      return "DATE-TIME";
    case TypeKind::Duration:
      return "DURATION";
    case TypeKind::Sequence:
      return "SEQUENCE";
    case TypeKind::Set:
      return "SET";
    case TypeKind::Choice:
      return "CHOICE";
    case TypeKind::SequenceOf:
      return "SEQUENCE OF";
    case TypeKind::SetOf:
      return "SET OF";
    case TypeKind::Open:
      return "ANY";
  }
  // Reached only for a value that is none of the enumerators, since every enumerator returns
  // above; such a value displays as unresolved.
  return "unresolved";
}

// SEQUENCE and SEQUENCE OF share 16, and SET and SET OF share 17, so the number alone cannot tell
// a list from a structure; no kind maps to 15.
std::optional<std::uint32_t> UniversalTagNumber(TypeKind kind) {
  switch (kind) {
    case TypeKind::Boolean:
      return 1;
    case TypeKind::Integer:
      return 2;
    case TypeKind::BitString:
      return 3;
    case TypeKind::OctetString:
      return 4;
    case TypeKind::Null:
      return 5;
    case TypeKind::ObjectIdentifier:
      return 6;
    case TypeKind::ObjectDescriptor:
      return 7;
    case TypeKind::External:
      return 8;
    case TypeKind::Real:
      return 9;
    case TypeKind::Enumerated:
      return 10;
    case TypeKind::EmbeddedPdv:
      return 11;
    case TypeKind::Utf8String:
      return 12;
    case TypeKind::RelativeOid:
      return 13;
    case TypeKind::Time:
      return 14;
    case TypeKind::Sequence:
      return 16;
    case TypeKind::SequenceOf:
      return 16;
    case TypeKind::Set:
      return 17;
    case TypeKind::SetOf:
      return 17;
    case TypeKind::NumericString:
      return 18;
    case TypeKind::PrintableString:
      return 19;
    case TypeKind::TeletexString:
      return 20;
    case TypeKind::VideotexString:
      return 21;
    case TypeKind::Ia5String:
      return 22;
    case TypeKind::UtcTime:
      return 23;
    case TypeKind::GeneralizedTime:
      return 24;
    case TypeKind::GraphicString:
      return 25;
    case TypeKind::VisibleString:
      return 26;
    case TypeKind::GeneralString:
      return 27;
    case TypeKind::UniversalString:
      return 28;
    case TypeKind::CharacterString:
      return 29;
    case TypeKind::BmpString:
      return 30;
    case TypeKind::Date:
      return 31;
    case TypeKind::TimeOfDay:
      return 32;
    case TypeKind::DateTime:
      return 33;
    case TypeKind::Duration:
      return 34;
    case TypeKind::OidIri:
      return 35;
    case TypeKind::RelativeOidIri:
      return 36;
    case TypeKind::Unresolved:
    case TypeKind::Choice:
    case TypeKind::Open:
      return std::nullopt;
  }
  return std::nullopt;
}

// Scans in entry order, so with duplicate keys the first entry wins; keys must match as text,
// character for character.
const Type* OpenTypeTable::Find(std::string_view key) const {
  for (const Entry& entry : entries) {
    if (entry.key == key) return entry.type;
  }
  return nullptr;
}

// Follows one referenced link per step until a type with none; for A ::= B and B ::= INTEGER, A's
// Resolved is the INTEGER type, and a non-reference returns itself.
const Type* Type::Resolved() const {
  const Type* type = this;
  // A chain longer than any real one means a cycle of plain references.
  for (int step = 0; type->referenced != nullptr && step < 10000; ++step) type = type->referenced;
  return type;
}

// For a type that is both assigned and a reference (X ::= Y) the reference name Y wins; the
// matcher's TypeLabel checks the other way round.
std::string Type::DisplayName() const {
  if (!referenceName.empty()) return referenceName;
  if (!name.empty()) return name;
  return TypeKindName(kind);
}

// Searches the resolved type, so a reference to a SEQUENCE finds that SEQUENCE's components; among
// duplicate identifiers the first in text order is returned.
const Component* Type::FindComponent(std::string_view identifier) const {
  for (const Component& component : Resolved()->components) {
    if (component.identifier == identifier) return &component;
  }
  return nullptr;
}

// Compares by value only; for a BIT STRING this finds the bit named at that position, and with two
// names for one value the first is returned.
const NamedNumber* Type::FindNamedNumber(std::int64_t value) const {
  for (const NamedNumber& named : Resolved()->namedNumbers) {
    if (named.value == value) return &named;
  }
  return nullptr;
}

}  // namespace asn1
