#pragma once

#include "asn1/tag.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace asn1 {

// The built-in type a type is, after following type references to the end.
enum class TypeKind {
  // Depends on a type that no module of the set defines (or on a cycle of references
  // with no type at its end); a matcher leaves such data raw.
  Unresolved,
  Boolean,
  Integer,
  Enumerated,
  Real,
  BitString,
  OctetString,
  Null,
  ObjectIdentifier,
  RelativeOid,
  OidIri,
  RelativeOidIri,
  ObjectDescriptor,
  External,
  EmbeddedPdv,
  CharacterString,
  Utf8String,
  NumericString,
  PrintableString,
  TeletexString,
  VideotexString,
  Ia5String,
  GraphicString,
  VisibleString,
  GeneralString,
  UniversalString,
  BmpString,
  UtcTime,
  GeneralizedTime,
  Time,
  Date,
  TimeOfDay,
  DateTime,
  Duration,
  Sequence,
  Set,
  Choice,
  SequenceOf,
  SetOf,
  // ANY, ANY DEFINED BY, CLASS.&Type fields and other types the data names at run time.
  Open,
};

// "INTEGER", "BIT STRING", "UTF8String", "SEQUENCE OF", "ANY", ...
const char* TypeKindName(TypeKind kind);

// The universal tag of a kind's encoding; none for CHOICE, open and unresolved types.
std::optional<std::uint32_t> UniversalTagNumber(TypeKind kind);

struct Type;

// A named number of an INTEGER, an item of an ENUMERATED, a named bit of a BIT STRING.
struct NamedNumber {
  std::string name;
  std::int64_t value = 0;
  // An ENUMERATED item after the extension marker.
  bool isExtension = false;
};

enum class Presence { Mandatory, Optional, Default };

// A component of a SEQUENCE or SET, or an alternative of a CHOICE, in the order of the
// module text (COMPONENTS OF already expanded in place).
struct Component {
  std::string identifier;
  // Never null once the set is loaded (an undefined type gives kind Unresolved).
  const Type* type = nullptr;
  Presence presence = Presence::Mandatory;
  // The DEFAULT value as written in the module.
  std::string defaultValue;
  // An extension addition: after the first extension marker and before a second one.
  bool isExtension = false;
  // For additions in "[[ ]]": the group's number from 1 in the order of the text; else 0.
  int additionGroup = 0;
};

// What an object set says about an open type: the type that goes with each value of
// the component the table constraint relates it to ("@id"). Only object sets that the
// modules write out are known; otherwise `entries` is empty and the data stays raw.
struct OpenTypeTable {
  struct Entry {
    // An OBJECT IDENTIFIER key in dotted form ("1.2.840.113549.1.7.2") or an INTEGER
    // key in decimal ("-3").
    std::string key;
    const Type* type = nullptr;
  };
  // The object set's name as written ("SupportedAttributes"), empty for ANY DEFINED BY.
  std::string objectSet;
  // The related component's path as written after "@" (".id", "extnID") or, for
  // ANY DEFINED BY, the component's identifier.
  std::string relatedPath;
  std::vector<Entry> entries;

  // The type for a key in the form of Entry::key, or null.
  const Type* Find(std::string_view key) const;
};

// A place in a module file.
struct SourcePosition {
  std::string file;
  int line = 0;
  int column = 0;
};

// One type of the loaded set: an assigned type ("GPRSRecord ::= ..."), a type written
// inside another (a component's SEQUENCE { ... }), or a reference to another type.
// Types are owned by their ModuleSet and live as long as it does; links between them
// are plain pointers and may form cycles (recursive types).
struct Type {
  // The final built-in kind, also for a reference (the kind of the type it ends at).
  TypeKind kind = TypeKind::Unresolved;

  // The type's tags as the encoding carries them, outermost first, after the module's
  // tag default, AUTOMATIC tagging and tags carried through references. Every tag but
  // the last is an explicit wrapper (a constructed encoding holding the next one). The
  // last is the value's own tag, except for CHOICE and open types: these are never
  // implicitly tagged, so their list holds only explicit wrappers (empty when untagged)
  // and the value's own tag is that of the chosen alternative or of the actual type.
  // For Unresolved, only the tags written around the missing reference (often none).
  std::vector<Tag> tags;

  // For an assigned type: its name and module ("GPRSRecord", "GPRSChargingDataTypes").
  // Empty for a type written inside another.
  std::string name;
  std::string module;

  // For a type reference ("ManagementExtensions", "X.Y", "TCMessage{...}" instantiated):
  // the type it names, followed through one step; null for a type that is not a
  // reference. Structure (components, elements, named numbers) lives on the type at
  // the end of the chain: use Resolved().
  const Type* referenced = nullptr;
  // The reference as written, without module prefix ("ManagementExtensions").
  std::string referenceName;

  // Constraints as written in the module ("(SIZE (1..8))", "(0..255, ...)"), not enforced.
  std::string constraint;

  // SEQUENCE, SET, CHOICE: components in order of the text.
  std::vector<Component> components;
  // SEQUENCE, SET, CHOICE, ENUMERATED: an extension marker is present (written, or
  // EXTENSIBILITY IMPLIED).
  bool extensible = false;
  // The index in `components` (or `namedNumbers` for ENUMERATED) of the first component
  // after the first extension marker; none when there is no marker.
  std::optional<std::size_t> extensionIndex;

  // SEQUENCE OF, SET OF: the element type and its name when the module gives one
  // ("SEQUENCE OF cert Certificate"); an empty name otherwise.
  const Type* element = nullptr;
  std::string elementName;

  // INTEGER named numbers, ENUMERATED items (with their values), BIT STRING named bits.
  std::vector<NamedNumber> namedNumbers;

  // Open types: what a table constraint or ANY DEFINED BY says; null when nothing does.
  const OpenTypeTable* openTable = nullptr;
  // Open types: the class field as written ("OPERATION.&ArgumentType", "ANY").
  std::string openTypeText;

  // Where the type is written.
  SourcePosition position;

  // The type at the end of the reference chain (this type when it is no reference);
  // never null: an undefined reference ends at a type of kind Unresolved.
  const Type* Resolved() const;

  // The type's name for display: the reference name for a reference, the assigned
  // name for an assigned type, else the built-in name ("SEQUENCE", "INTEGER").
  std::string DisplayName() const;

  // The component with this identifier on the resolved type, or null.
  const Component* FindComponent(std::string_view identifier) const;

  // The name of a named number, item or bit with this value on the resolved type, or null.
  const NamedNumber* FindNamedNumber(std::int64_t value) const;
};

}  // namespace asn1
