#pragma once

#include "asn1/finding.h"
#include "asn1/lexer.h"
#include "asn1/module.h"
#include "asn1/tag.h"
#include "asn1/type.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The parsed, not yet resolved form of a module: what the parser hands the resolver.
// Names are views into the module text, which the parsed file keeps.
namespace asn1::syntax {

// A line and column (from 1) in the file the notation is read from.
struct Place {
  int line = 0;
  int column = 0;
};

enum class TagMode { Default, Implicit, Explicit };

struct TypeNode;

// An actual parameter of a parameterised reference: a type, or the text of a value or
// object set ("{Invokable}", "id-x").
struct ActualParameter {
  std::unique_ptr<TypeNode> type;
  std::string text;
  // For "{Name}": Name, the object set the argument passes on.
  std::string_view setName;
};

struct ComponentNode {
  std::string_view identifier;
  std::unique_ptr<TypeNode> type;
  Presence presence = Presence::Mandatory;
  std::string defaultValue;
  bool isExtension = false;
  int additionGroup = 0;
  // COMPONENTS OF `type`: its components go here.
  bool componentsOf = false;
  Place place;
};

struct NamedNumberNode {
  std::string_view name;
  // A number ("-3"), a value reference, or empty for an ENUMERATED item without one.
  std::string value;
  bool isExtension = false;
};

enum class TypeForm {
  Builtin,
  // [tag] IMPLICIT/EXPLICIT inner.
  Tagged,
  // Name, Module.Name, Name{actual parameters}.
  Reference,
  // CLASS.&Field (fieldName with its ampersand).
  ClassField,
  // identifier < inner: the type of a CHOICE's alternative.
  Selection,
};

struct TypeNode {
  TypeForm form = TypeForm::Builtin;
  TypeKind kind = TypeKind::Unresolved;
  Place place;

  // Tagged.
  TagClass tagClass = TagClass::Context;
  std::string_view tagNumber;
  TagMode tagMode = TagMode::Default;
  std::unique_ptr<TypeNode> inner;

  // Reference and ClassField.
  std::string_view moduleName;
  std::string_view name;
  std::vector<ActualParameter> parameters;
  bool hasParameters = false;
  std::string_view fieldName;
  // A field of a field ("CLASS.&a.&B"): read as an open type.
  bool chainedField = false;

  // SEQUENCE, SET, CHOICE.
  std::vector<ComponentNode> components;
  bool extensible = false;
  // The index in `components` (or `namedNumbers`) where the first "..." stands; -1 for none.
  int extensionAt = -1;
  // SEQUENCE OF, SET OF.
  std::unique_ptr<TypeNode> element;
  std::string_view elementName;
  // INTEGER, ENUMERATED, BIT STRING.
  std::vector<NamedNumberNode> namedNumbers;

  // Constraints as written.
  std::string constraint;
  // A table constraint "({Set}{@path})" or "({Set})".
  std::string_view tableSet;
  std::string tablePath;
  // ANY DEFINED BY identifier.
  std::string_view definedBy;
};

// One field of an information object class.
struct ClassField {
  std::string_view name;
  // The field's type for a fixed-type value field ("&id Code"); null for a type field.
  std::unique_ptr<TypeNode> type;
  bool isTypeField = false;
};

struct ClassNode {
  std::vector<ClassField> fields;
  // WITH SYNTAX tokens as written, without the outer braces.
  std::vector<Token> syntax;
};

enum class AssignmentKind { Type, Value, ValueSet, Class, Object, ObjectSet };

struct Assignment {
  AssignmentKind kind = AssignmentKind::Type;
  std::string name;
  SourcePosition position;
  // Dummy reference names of a parameterised assignment.
  std::vector<std::string> parameters;
  bool isParameterised = false;
  // Type: the type; Value, ValueSet, Object, ObjectSet: the governor (a type or class).
  std::unique_ptr<TypeNode> type;
  // Value, ValueSet, Object, ObjectSet: the value's tokens.
  std::vector<Token> value;
  // Class.
  std::unique_ptr<ClassNode> classNode;
};

struct ModuleNode {
  Module header;
  // Import OIDs as written, for messages (same order as header.imports).
  std::vector<std::string> importOidTexts;
  std::vector<std::vector<Token>> importOidTokens;
  std::vector<Token> oidTokens;
  std::vector<Assignment> assignments;
};

struct ParsedFile {
  std::string fileName;
  // Keeps the text the tokens point into.
  std::shared_ptr<const std::string> text;
  std::vector<ModuleNode> modules;
};

}  // namespace asn1::syntax
