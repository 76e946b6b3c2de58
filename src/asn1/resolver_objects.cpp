/*
 * Resolves information object classes and object sets into open-type tables for SEQUENCE
 * components whose type is a class field. AttachTable drives the flow. It resolves the
 * constraining set through parameter bindings with ResolveObjectSetName, then gathers the set's
 * objects recursively with CollectSetObjects and CollectObjects. ObjectFields splits each object
 * into field settings using either the default notation or the class's WITH SYNTAX, and ObjectKey
 * and AddEntry turn the key and type settings into table entries. Chains of references are cut
 * after kMaxChain levels. The resolver keeps what it creates here: tables in m_tables, copied
 * inline objects in m_inlineObjects, parsed type nodes in m_objectTypes and the TYPE-IDENTIFIER
 * class, which is built on first use.
 */
#include "asn1/parser.h"
#include "asn1/resolver.h"

#include <algorithm>

namespace asn1::resolve {

// Decides whether a name denotes an information object class: one of the two built-in classes, a
// class assignment, or a type assignment that references a class, followed for up to kMaxChain
// steps. When FindExported finds nothing, every module in m_modules is scanned and the first one
// that defines the name is used. An undefined name counts as a class only by its spelling, so an
// unknown 'MY-CLASS' qualifies if IsAllCaps accepts it, while 'MYCLASS', having no hyphen, does
// not.
bool Resolver::IsClassName(const ModuleInfo& module, std::string_view name, int depth) {
  if (name == "TYPE-IDENTIFIER" || name == "ABSTRACT-SYNTAX") return true;
  if (depth > kMaxChain) return false;
  bool missing = false;
  const ModuleInfo* owner = nullptr;
  const Assignment* assignment = FindExported(module, name, 0, &owner, &missing);
  if (assignment == nullptr) {
    for (const ModuleInfo& other : m_modules) {
      auto there = other.assignments.find(std::string(name));
      if (there != other.assignments.end()) {
        assignment = there->second;
        owner = &other;
        break;
      }
    }
  }
  if (assignment == nullptr) return IsAllCaps(name) && name.find('-') != std::string_view::npos;
  if (assignment->kind == AssignmentKind::Class) return true;
  if (assignment->kind != AssignmentKind::Type || !assignment->type) return false;
  const TypeNode& node = *assignment->type;
  // The reference is followed in the module that owns the assignment, not in the module the
  // question was asked about.
  return node.form == TypeForm::Reference && IsClassName(*owner, node.name, depth + 1);
}

// Returns the class a name denotes, following type references through Lookup until a class
// assignment appears, and reports the defining module through classModule. The built-in classes
// report null because they come from no module. On failure nullptr is returned and classModule is
// left untouched, so callers must initialise it.
const ClassNode* Resolver::FindClass(const ModuleInfo& module, std::string_view name, const SourcePosition& where,
                                     const ModuleInfo** classModule, int depth) {
  if (name == "TYPE-IDENTIFIER" || name == "ABSTRACT-SYNTAX") {
    *classModule = nullptr;
    return &TypeIdentifier();
  }
  if (depth > kMaxChain) return nullptr;
  Found found = Lookup(module, name, where);
  if (found.assignment == nullptr) return nullptr;
  if (found.assignment->kind == AssignmentKind::Class) {
    *classModule = found.module;
    return found.assignment->classNode.get();
  }
  if (found.assignment->kind == AssignmentKind::Type && found.assignment->type &&
      found.assignment->type->form == TypeForm::Reference) {
    return FindClass(*found.module, found.assignment->type->name, where, classModule, depth + 1);
  }
  return nullptr;
}

// Builds the TYPE-IDENTIFIER class once and returns the same object on every later call. It has an
// OBJECT IDENTIFIER field &id and a type field &Type, with the syntax '&Type IDENTIFIED BY &id',
// so objects can be written in that notation. ABSTRACT-SYNTAX is served by this same class.
const ClassNode& Resolver::TypeIdentifier() {
  if (!m_typeIdentifier) {
    m_typeIdentifier = std::make_unique<ClassNode>();
    syntax::ClassField id;
    id.name = "&id";
    id.type = std::make_unique<TypeNode>();
    id.type->kind = TypeKind::ObjectIdentifier;
    m_typeIdentifier->fields.push_back(std::move(id));
    syntax::ClassField type;
    type.name = "&Type";
    type.isTypeField = true;
    m_typeIdentifier->fields.push_back(std::move(type));
    m_typeIdentifierText = std::make_shared<std::string>("&Type IDENTIFIED BY &id");
    m_typeIdentifier->syntax = Tokenize(*m_typeIdentifierText);
    // Drops the final token Tokenize yields, the same trim EvalIntegerText applies, leaving only
    // the tokens ObjectFields reads as phrases.
    m_typeIdentifier->syntax.pop_back();
  }
  return *m_typeIdentifier;
}

// Tells whether a constrained class field yields an open type. Chained fields, fields missing from
// the class, type fields, untyped fields, and value fields whose type is itself a class all count
// as open; only a value field of an ordinary type, like &id of TYPE-IDENTIFIER, is fixed.
bool Resolver::IsOpenField(const TypeNode& node, const syntax::ClassField* field, const ModuleInfo& classModule) {
  if (node.chainedField || field == nullptr || field->isTypeField || !field->type) return true;
  const TypeNode& type = *field->type;
  return type.form == TypeForm::Reference && IsClassName(classModule, type.name, 0);
}

// Linear search by exact field name; the first match wins, and nullptr means the class has no such
// field.
const syntax::ClassField* Resolver::FindField(const ClassNode& node, std::string_view name) {
  for (const syntax::ClassField& field : node.fields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

// Finds which class field the component named by a relative path is constrained to, so that table
// entries can be keyed by that field. The path '@.id' loses its leading '@' and '.' and matches a
// component called 'id'; if that component's type, under any tags, is a class field such as '&id',
// that field name is returned. A path naming a nested component keeps its inner dots and matches
// nothing, and any miss falls back to '&id'.
std::string Resolver::KeyField(const TypeNode& sequence, const std::string& path) {
  std::string identifier = path;
  while (!identifier.empty() && (identifier[0] == '.' || identifier[0] == '@')) identifier.erase(0, 1);
  for (const ComponentNode& component : sequence.components) {
    if (component.identifier != identifier || !component.type) continue;
    const TypeNode* node = component.type.get();
    while (node->form == TypeForm::Tagged) node = node->inner.get();
    if (node->form == TypeForm::ClassField) return std::string(node->fieldName);
  }
  return "&id";
}

// Attaches an open-type table to a component whose type, or whose SEQUENCE OF or SET OF element,
// is a class field with a table constraint, but only when the built Type is open. The table
// records the object set and the path. Entries are filled only when a related path exists and the
// class resolves; each object then contributes a key from the key field and a type from the
// constrained field.
void Resolver::AttachTable(const TypeNode& source, const TypeNode& sequence, Type& componentType,
                           const Context& context) {
  const TypeNode* node = &source;
  while (node->form == TypeForm::Tagged) node = node->inner.get();
  Type* target = &componentType;
  // For a collection component the table belongs on the element Type, so both the syntax node and
  // the target move one level down.
  if (node->form == TypeForm::Builtin && node->element && componentType.element != nullptr &&
      (node->kind == TypeKind::SequenceOf || node->kind == TypeKind::SetOf)) {
    node = node->element.get();
    while (node->form == TypeForm::Tagged) node = node->inner.get();
    // Built by Fill for this component alone.
    target = const_cast<Type*>(componentType.element);
  }
  if (node->form != TypeForm::ClassField || node->tableSet.empty()) return;
  if (target->kind != TypeKind::Open) return;
  auto table = std::make_unique<OpenTypeTable>();
  table->objectSet = node->tableSet;
  table->relatedPath = node->tablePath;
  if (!node->tablePath.empty()) {
    const std::string keyField = KeyField(sequence, node->tablePath);
    std::vector<WrittenObject> objects;
    const ModuleInfo* classModule = nullptr;
    const SourcePosition where = At(*context.module, node->place);
    const ClassNode* classNode = FindClass(*context.module, node->name, where, &classModule);
    CollectSetObjects(node->tableSet, context, where, objects);
    if (classNode != nullptr) {
      for (const WrittenObject& object : objects) AddEntry(object, *classNode, keyField, node->fieldName, *table);
    }
  }
  // The component keeps a raw pointer, while m_tables holds ownership of the table.
  target->openTable = table.get();
  m_tables.push_back(std::move(table));
}

// Resolves an object-set name that may be a formal parameter. Each binding step replaces the name
// with the actual argument, either a set name or a type reference, and moves to the binding's
// context, for at most kMaxChain steps. An actual that is neither makes resolution fail. The final
// name is looked up in the module of the last context, and the optional outputs are written only
// on success.
bool Resolver::ResolveObjectSetName(std::string_view name, const Context& context, const SourcePosition& where,
                                    const Assignment** assignment, const ModuleInfo** module, Context* bound) {
  Context current = context;
  std::string currentName(name);
  for (int step = 0; step < kMaxChain; ++step) {
    const Binding* binding = BindingOf(current, currentName);
    if (binding == nullptr) break;
    if (binding->actual->setName.empty()) {
      if (binding->actual->type && binding->actual->type->form == TypeForm::Reference) {
        currentName = binding->actual->type->name;
        current = binding->context;
        continue;
      }
      return false;
    }
    currentName = binding->actual->setName;
    current = binding->context;
  }
  // A name still bound after kMaxChain steps fails here rather than being looked up as though the
  // parameter were a module-level name.
  if (current.bindings && BindingOf(current, currentName) != nullptr) return false;
  Found found = Lookup(*current.module, currentName, where);
  if (found.assignment == nullptr) return false;
  if (assignment != nullptr) *assignment = found.assignment;
  if (module != nullptr) *module = found.module;
  if (bound != nullptr) *bound = current;
  return true;
}

void Resolver::CollectSetObjects(std::string_view name, const Context& context, const SourcePosition& where,
                                 std::vector<WrittenObject>& objects) {
  const Assignment* assignment = nullptr;
  const ModuleInfo* module = nullptr;
  if (!ResolveObjectSetName(name, context, where, &assignment, &module)) return;
  // A fresh set per call lets each table see every object while cutting cycles between sets that
  // include each other.
  std::set<const Assignment*> seen;
  CollectObjects(*assignment, *module, objects, seen, 0);
}

// Appends the objects an assignment contributes. A value assignment is one object; an object set
// is scanned for inline objects and for references to other objects or sets, which are followed
// recursively. Because of seen, an object reached twice through different sets is listed once, and
// nesting beyond kMaxChain is dropped.
void Resolver::CollectObjects(const Assignment& assignment, const ModuleInfo& module,
                              std::vector<WrittenObject>& objects, std::set<const Assignment*>& seen, int depth) {
  if (depth > kMaxChain || !seen.insert(&assignment).second) return;
  if (assignment.kind == AssignmentKind::Value) {
    objects.push_back({&assignment.value, &module});
    return;
  }
  if (assignment.kind != AssignmentKind::ObjectSet) return;
  const std::vector<Token>& tokens = assignment.value;
  // Level 1 is inside the set's outer braces: '{ objA | { &id 1, &Type INTEGER } }' yields objA by
  // lookup and the braced object by copying its tokens.
  int level = 0;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& token = tokens[i];
    if (token.kind == TokenKind::Symbol && (token.text == "{" || token.text == "(")) {
      if (level == 1 && token.text == "{") {
        // An object written in place.
        std::size_t end = i;
        int inner = 0;
        // Nesting is counted from the opening brace itself, so end stops on its matching '}'; if
        // there is none, end reaches the token count and the copy below is clamped.
        for (; end < tokens.size(); ++end) {
          if (tokens[end].text == "{") ++inner;
          if (tokens[end].text == "}" && --inner == 0) break;
        }
        m_inlineObjects.push_back(
            std::vector<Token>(tokens.begin() + i, tokens.begin() + std::min(end + 1, tokens.size())));
        // The copy lives in m_inlineObjects so that the WrittenObject can point at it.
        objects.push_back({&m_inlineObjects.back(), &module});
        i = end;
        continue;
      }
      // Parentheses and deeper braces only raise the level, so their contents, such as constraints
      // or nested values, are not read as members.
      ++level;
      continue;
    }
    if (token.kind == TokenKind::Symbol && (token.text == "}" || token.text == ")")) {
      --level;
      continue;
    }
    // Only names directly in the set body are member references; set operators and symbols such as
    // '|' are skipped.
    if (level != 1 || token.kind != TokenKind::Name || token.text == "UNION" || token.text == "EXCEPT" ||
        token.text == "ALL" || token.text == "INTERSECTION") {
      continue;
    }
    // A name followed by '.' starts a dotted reference and is not looked up on its own.
    if (i + 1 < tokens.size() && tokens[i + 1].text == ".") continue;
    Found found = Lookup(module, token.text, {module.file, token.line, token.column});
    if (found.assignment != nullptr) CollectObjects(*found.assignment, *found.module, objects, seen, depth + 1);
  }
}

// Splits an object written as '{ ... }' into its settings, keyed by field name, each holding the
// tokens of its value. An object with fewer than two tokens, or one that does not start with '{',
// gives an empty map. The last token is treated as the closing brace and is never read.
std::map<std::string, std::vector<Token>, std::less<>> Resolver::ObjectFields(const std::vector<Token>& object,
                                                                              const ClassNode& classNode) {
  std::map<std::string, std::vector<Token>, std::less<>> fields;
  if (object.size() < 2 || object.front().text != "{") return fields;
  const std::size_t end = object.size() - 1;
  // The default notation applies when the class has no syntax or the object opens with a field
  // name: '{ &id 1, &Type INTEGER }' gives &id -> [1] and &Type -> [INTEGER]. A top-level comma
  // ends a setting, and tokens outside any setting are dropped.
  if (classNode.syntax.empty() || (end > 1 && object[1].kind == TokenKind::Field)) {
    std::string current;
    int depth = 0;
    for (std::size_t i = 1; i < end; ++i) {
      const Token& token = object[i];
      if (depth == 0 && token.kind == TokenKind::Field) {
        current = std::string(token.text);
        continue;
      }
      if (depth == 0 && token.text == ",") {
        current.clear();
        continue;
      }
      // Depth keeps commas and field tokens inside nested brackets as part of the current value.
      if (token.text == "{" || token.text == "(" || token.text == "[") ++depth;
      if (token.text == "}" || token.text == ")" || token.text == "]") --depth;
      if (!current.empty()) fields[current].push_back(token);
    }
    return fields;
  }
  // Phrases of literal words, each followed by the field it introduces, in order.
  std::vector<std::pair<std::vector<std::string_view>, std::string>> phrases;
  std::set<std::string_view> literals;
  std::vector<std::string_view> phrase;
  // Syntax tokens other than names, fields and commas, such as the brackets of optional groups,
  // are ignored, so the words of an optional group become plain phrases.
  for (const Token& token : classNode.syntax) {
    if (token.kind == TokenKind::Name) {
      phrase.push_back(token.text);
      literals.insert(token.text);
    } else if (token.kind == TokenKind::Field) {
      phrases.push_back({phrase, std::string(token.text)});
      phrase.clear();
    } else if (token.text == ",") {
      literals.insert(token.text);
    }
  }
  std::size_t lastPhrase = 0;
  std::string current;
  // A syntax that starts with a field ("&Type IDENTIFIED BY &id") takes the first setting.
  if (!phrases.empty() && phrases.front().first.empty()) {
    current = phrases.front().second;
    lastPhrase = 1;
  }
  int depth = 0;
  for (std::size_t i = 1; i < end; ++i) {
    const Token& token = object[i];
    // Only top-level literal words or commas can start a phrase. For TYPE-IDENTIFIER, '{ INTEGER
    // IDENTIFIED BY id-x }' puts INTEGER under &Type; IDENTIFIED BY then switches to &id, which
    // receives id-x.
    if (depth == 0 && (literals.contains(token.text) && (token.kind == TokenKind::Name || token.text == ","))) {
      // The longest phrase starting here, searched from the last one matched.
      std::size_t best = phrases.size();
      std::size_t bestLength = 0;
      // The first pass starts at the phrase after the last one matched, keeping settings in syntax
      // order; only if it finds nothing does a second pass search all phrases. Among matches the
      // longer one wins, and equal lengths keep the earlier phrase.
      for (std::size_t pass = 0; pass < 2 && best == phrases.size(); ++pass) {
        for (std::size_t p = pass == 0 ? lastPhrase : 0; p < phrases.size(); ++p) {
          const auto& words = phrases[p].first;
          if (words.empty() || words.size() <= bestLength || i + words.size() > end) continue;
          bool matches = true;
          for (std::size_t w = 0; w < words.size() && matches; ++w) matches = object[i + w].text == words[w];
          if (matches) {
            best = p;
            bestLength = words.size();
          }
        }
      }
      if (best != phrases.size()) {
        current = phrases[best].second;
        lastPhrase = best + 1;
        // Skips the rest of the matched words; the loop's increment steps past the last one.
        i += bestLength - 1;
        continue;
      }
      // A literal comma that starts no phrase is a separator and is not stored, while an unmatched
      // literal word falls through as part of the value.
      if (token.text == ",") continue;
    }
    if (token.text == "{" || token.text == "(" || token.text == "[") ++depth;
    if (token.text == "}" || token.text == ")" || token.text == "]") --depth;
    if (!current.empty()) fields[current].push_back(token);
  }
  return fields;
}

// Turns a key setting into comparable text. A braced value becomes the dotted form of its object
// identifier, an integer becomes its decimal digits, and a lone name is followed to its value
// assignment and converted there, so '{ 1 2 3 }' and a name bound to it give the same key.
// Anything else yields nullopt.
std::optional<std::string> Resolver::ObjectKey(std::vector<Token> tokens, const ModuleInfo& module) {
  // A leading 'name :' pair is dropped when a value follows it, so 'id : 5' keys as 5.
  if (tokens.size() > 2 && tokens[0].kind == TokenKind::Name && tokens[1].text == ":") {
    tokens.erase(tokens.begin(), tokens.begin() + 2);
  }
  if (tokens.empty()) return std::nullopt;
  if (tokens[0].text == "{") {
    if (auto arcs = EvalOid(tokens, module, 0)) return Dotted(*arcs);
    return std::nullopt;
  }
  if (auto value = EvalInteger(tokens, module, 0)) return std::to_string(*value);
  // Reached for names EvalInteger rejects, such as references to object identifier values or
  // upper-case names.
  if (tokens.size() == 1 && tokens[0].kind == TokenKind::Name) {
    Found found = Lookup(module, tokens[0].text, {module.file, tokens[0].line, tokens[0].column});
    if (found.assignment != nullptr && found.assignment->kind == AssignmentKind::Value) {
      return ObjectKey(found.assignment->value, *found.module);
    }
  }
  return std::nullopt;
}

// Adds one table entry for an object, or nothing if the object lacks the key or type setting, the
// key cannot be evaluated, or the type tokens do not parse. The type is built in the context of
// the object's own module, and entries are appended without checking for repeated keys.
void Resolver::AddEntry(const WrittenObject& object, const ClassNode& classNode, const std::string& keyField,
                        std::string_view typeField, OpenTypeTable& table) {
  auto fields = ObjectFields(*object.tokens, classNode);
  auto keyTokens = fields.find(keyField);
  auto typeTokens = fields.find(typeField);
  if (keyTokens == fields.end() || typeTokens == fields.end()) return;
  auto key = ObjectKey(keyTokens->second, *object.module);
  if (!key) return;
  auto node = ParseTypeTokens(typeTokens->second, object.module->file, m_limits);
  if (!node) return;
  const Type* type = BuildType(*node, Context{object.module, nullptr, nullptr, true});
  // The parsed node is kept in m_objectTypes alongside the Type built from it.
  m_objectTypes.push_back(std::move(node));
  table.entries.push_back({*key, type});
}

// Calls Lookup, at each token's own position, on every name in object sets and information-object
// values that reads as a reference, and discards the result. All-caps names, built-in string and
// time types, the assignment's own parameters and names after '.' are skipped.
void Resolver::CheckObjectReferences(const ModuleInfo& module) {
  for (const Assignment& assignment : module.node->assignments) {
    const bool objectLike =
        assignment.kind == AssignmentKind::ObjectSet ||
        (assignment.kind == AssignmentKind::Value && assignment.type && IsGovernorClass(*assignment.type, module));
    if (!objectLike) continue;
    for (std::size_t i = 0; i < assignment.value.size(); ++i) {
      const Token& token = assignment.value[i];
      if (token.kind != TokenKind::Name || !IsUpperName(token.text) || IsAllCaps(token.text)) continue;
      if (IsBuiltinWord(token.text)) continue;
      const auto& parameters = assignment.parameters;
      if (std::find(parameters.begin(), parameters.end(), token.text) != parameters.end()) continue;
      if (i > 0 && assignment.value[i - 1].text == ".") continue;
      Lookup(module, token.text, {module.file, token.line, token.column});
    }
  }
}

// Mixed-case names that are built-in types and must not be looked up as references.
bool Resolver::IsBuiltinWord(std::string_view word) {
  for (std::string_view builtin :
       {"UTF8String", "NumericString", "PrintableString", "TeletexString", "T61String", "VideotexString", "IA5String",
        "GraphicString", "VisibleString", "ISO646String", "GeneralString", "UniversalString", "BMPString", "UTCTime",
        "GeneralizedTime", "ObjectDescriptor"}) {
    if (word == builtin) return true;
  }
  return false;
}

}  // namespace asn1::resolve
