#include "asn1/module_set_builder.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

#include "asn1/parser.h"

namespace asn1 {
namespace {

using syntax::ActualParameter;
using syntax::Assignment;
using syntax::AssignmentKind;
using syntax::ClassNode;
using syntax::ComponentNode;
using syntax::ModuleNode;
using syntax::TagMode;
using syntax::TypeForm;
using syntax::TypeNode;

// Reference chains (A ::= B, B ::= C, ...) and nested object sets longer than this
// are taken as cycles.
constexpr int kMaxChain = 400;
// Parameterised types instantiated with ever new arguments stop here.
constexpr std::size_t kMaxInstances = 20000;
// COMPONENTS OF fills the type it copies from at once; chains of them stop here.
constexpr int kMaxFillNow = 64;

struct ModuleInfo {
  const ModuleNode* node = nullptr;
  std::string file;
  std::size_t index = 0;
  std::unordered_map<std::string, const Assignment*> assignments;
  // Imported name -> index of its IMPORTS clause.
  std::unordered_map<std::string, std::size_t> importClause;
  // Per clause: the module it names, null when no file of the set provides it.
  std::vector<const ModuleInfo*> importModules;
};

struct Bindings;

// Where a piece of notation is read: its module, the actual parameters of the
// instance it belongs to, and the assigned type being built (for the candidates).
struct Context {
  const ModuleInfo* module = nullptr;
  std::shared_ptr<const Bindings> bindings;
  const Type* owner = nullptr;
  bool fromObject = false;
};

struct Binding {
  const ActualParameter* actual = nullptr;
  Context context;
};

struct Bindings {
  std::map<std::string, Binding, std::less<>> byName;
  std::string key;
};

struct Found {
  const ModuleInfo* module = nullptr;
  const Assignment* assignment = nullptr;
  // Imported from a module no file provides: not reported again.
  bool fromMissingModule = false;
};

struct Head {
  TypeKind kind = TypeKind::Unresolved;
  std::vector<Tag> tags;
};

struct ObjectSpec {
  const std::vector<Token>* tokens = nullptr;
  const ModuleInfo* module = nullptr;
};

std::string PositionText(const SourcePosition& position) {
  return position.file + ":" + std::to_string(position.line) + ":" + std::to_string(position.column);
}

std::string Dotted(const std::vector<std::uint64_t>& arcs) {
  std::string text;
  for (std::uint64_t arc : arcs) {
    if (!text.empty()) text += '.';
    text += std::to_string(arc);
  }
  return text;
}

bool IsAllCaps(std::string_view name) {
  for (char c : name) {
    if (c >= 'a' && c <= 'z') return false;
  }
  return true;
}

class Resolver {
 public:
  Resolver(std::vector<syntax::ParsedFile>& files, std::vector<Finding>& findings, const ReaderLimits& limits)
      : m_files(files), m_findings(findings), m_limits(limits) {}

  void Run() {
    RegisterModules();
    ResolveImports();
    for (const ModuleInfo& module : m_modules) CollectValues(module);
    for (ModuleInfo& module : m_modules) BuildModuleTypes(module);
    Drain();
    for (const ModuleInfo& module : m_modules) CheckObjectReferences(module);
    Drain();
  }

  std::vector<Module> TakeModules() {
    std::vector<Module> modules;
    for (const ModuleInfo& info : m_modules) {
      Module module = info.node->header;
      if (auto oid = EvalOid(info.node->oidTokens, info, 0)) module.oid = Dotted(*oid);
      for (std::size_t i = 0; i < module.imports.size(); ++i) {
        if (auto oid = EvalOid(info.node->importOidTokens[i], info, 0)) module.imports[i].oid = Dotted(*oid);
      }
      for (const Assignment& assignment : info.node->assignments) {
        auto found = m_assigned.find(&assignment);
        if (found != m_assigned.end() && info.assignments.at(assignment.name) == &assignment) {
          module.types.push_back(found->second);
        }
      }
      modules.push_back(std::move(module));
    }
    return modules;
  }

  std::vector<const Type*> Candidates() const {
    std::vector<const Type*> candidates;
    for (const ModuleInfo& info : m_modules) {
      for (const Assignment& assignment : info.node->assignments) {
        auto found = m_assigned.find(&assignment);
        if (found == m_assigned.end() || info.assignments.at(assignment.name) != &assignment) continue;
        if (!m_referenced.contains(found->second)) candidates.push_back(found->second);
      }
    }
    return candidates;
  }

  std::vector<std::unique_ptr<Type>> m_types;
  std::vector<std::unique_ptr<OpenTypeTable>> m_tables;
  std::vector<OidValue> m_oidValues;
  std::map<std::string, std::int64_t, std::less<>> m_integers;
  std::map<std::string, const Type*, std::less<>> m_typesByName;

 private:
  // ---- modules and imports ----

  void RegisterModules() {
    std::unordered_map<std::string, const ModuleInfo*> byName;
    for (const syntax::ParsedFile& file : m_files) {
      for (const ModuleNode& node : file.modules) {
        auto found = m_moduleByName.find(node.header.name);
        if (found != m_moduleByName.end()) {
          AddError(FindingKind::DuplicateDefinition, node.header.position,
                   "module " + node.header.name + " is defined twice: here and at " +
                       PositionText(m_modules[found->second].node->header.position));
          continue;
        }
        ModuleInfo info;
        info.node = &node;
        info.file = file.fileName;
        info.index = m_modules.size();
        for (const Assignment& assignment : node.assignments) {
          auto [it, inserted] = info.assignments.emplace(assignment.name, &assignment);
          if (!inserted) {
            AddError(FindingKind::DuplicateDefinition, assignment.position,
                     assignment.name + " is defined twice in module " + node.header.name + ": here and at " +
                         PositionText(it->second->position));
          }
        }
        m_moduleByName.emplace(node.header.name, m_modules.size());
        m_modules.push_back(std::move(info));
      }
    }
  }

  void ResolveImports() {
    for (ModuleInfo& info : m_modules) {
      const std::vector<Import>& imports = info.node->header.imports;
      for (std::size_t clause = 0; clause < imports.size(); ++clause) {
        const Import& import = imports[clause];
        for (const std::string& name : import.names) info.importClause.emplace(name, clause);
        auto found = m_moduleByName.find(import.module);
        if (found == m_moduleByName.end()) {
          info.importModules.push_back(nullptr);
          std::string names;
          for (const std::string& name : import.names) names += (names.empty() ? "" : ", ") + name;
          AddWarning(FindingKind::MissingModule, import.position,
                     "module " + import.module + " (imported by " + info.node->header.name +
                         ") is in no file of the set; unresolved: " + names);
          continue;
        }
        info.importModules.push_back(&m_modules[found->second]);
      }
    }
    // Compared once every module is registered: an OID may name values of other modules.
    for (const ModuleInfo& info : m_modules) {
      const std::vector<Import>& imports = info.node->header.imports;
      for (std::size_t clause = 0; clause < imports.size(); ++clause) {
        const ModuleInfo* target = info.importModules[clause];
        if (target == nullptr || info.node->importOidTokens[clause].empty()) continue;
        auto wanted = EvalOid(info.node->importOidTokens[clause], info, 0);
        auto actual = EvalOid(target->node->oidTokens, *target, 0);
        if (!wanted || !actual || *wanted == *actual) continue;
        AddWarning(FindingKind::ImportOidMismatch, imports[clause].position,
                   info.node->header.name + " imports " + imports[clause].module + " " +
                       info.node->importOidTexts[clause] + " (" + Dotted(*wanted) + ") but the module says " +
                       target->node->header.oidText + " (" + Dotted(*actual) + ")");
      }
    }
  }

  // ---- name lookup ----

  const Assignment* FindExported(const ModuleInfo& module, std::string_view name, int depth, const ModuleInfo** owner,
                                 bool* missing) {
    auto local = module.assignments.find(std::string(name));
    if (local != module.assignments.end()) {
      *owner = &module;
      return local->second;
    }
    auto clause = module.importClause.find(std::string(name));
    if (clause == module.importClause.end() || depth > 8) return nullptr;
    const ModuleInfo* next = module.importModules[clause->second];
    if (next == nullptr) {
      *missing = true;
      return nullptr;
    }
    return FindExported(*next, name, depth + 1, owner, missing);
  }

  // Finds what `name` names in `module`: its own assignment, an imported one, or one of
  // another module of the set (warned: used without IMPORTS).
  Found Lookup(const ModuleInfo& module, std::string_view name, const SourcePosition& where, bool warn = true) {
    Found found;
    bool missing = false;
    if (const Assignment* assignment = FindExported(module, name, 0, &found.module, &missing)) {
      found.assignment = assignment;
      return found;
    }
    if (missing) {
      found.fromMissingModule = true;
      return found;
    }
    const std::string key = module.node->header.name + "." + std::string(name);
    auto clause = module.importClause.find(std::string(name));
    if (clause != module.importClause.end() && warn && m_warned.insert("i:" + key).second) {
      AddWarning(FindingKind::MissingImport, where,
                 module.node->header.name + " imports " + std::string(name) + " from " +
                     module.node->header.imports[clause->second].module + ", which does not define it");
    }
    for (const ModuleInfo& other : m_modules) {
      if (&other == &module) continue;
      auto there = other.assignments.find(std::string(name));
      if (there == other.assignments.end()) continue;
      if (warn && m_warned.insert("x:" + key).second) {
        AddWarning(FindingKind::ImplicitImport, where,
                   std::string(name) + " is used in " + module.node->header.name + " without IMPORTS; taken from " +
                       other.node->header.name);
      }
      found.module = &other;
      found.assignment = there->second;
      return found;
    }
    if (warn && m_warned.insert("u:" + key).second) {
      AddWarning(FindingKind::UndefinedReference, where,
                 std::string(name) + " (used in " + module.node->header.name + ") is defined in no module of the set");
    }
    return found;
  }

  Found LookupQualified(const ModuleInfo& module, const TypeNode& node) {
    if (node.moduleName.empty()) return Lookup(module, node.name, node.position);
    auto named = m_moduleByName.find(node.moduleName);
    if (named == m_moduleByName.end()) {
      if (m_warned.insert("m:" + node.moduleName).second) {
        AddWarning(FindingKind::MissingModule, node.position,
                   "module " + node.moduleName + " (named in " + node.name + ") is in no file of the set");
      }
      return {};
    }
    return Lookup(m_modules[named->second], node.name, node.position);
  }

  const Binding* BindingOf(const Context& context, std::string_view name) const {
    if (!context.bindings) return nullptr;
    auto found = context.bindings->byName.find(name);
    return found == context.bindings->byName.end() ? nullptr : &found->second;
  }

  // ---- values ----

  std::optional<std::int64_t> EvalInteger(const std::vector<Token>& tokens, const ModuleInfo& module, int depth) {
    if (tokens.empty() || depth > kMaxChain) return std::nullopt;
    std::size_t i = 0;
    bool negative = false;
    if (tokens[0].kind == TokenKind::Symbol && tokens[0].text == "-") {
      negative = true;
      i = 1;
    }
    if (i + 1 != tokens.size()) return std::nullopt;
    if (tokens[i].kind == TokenKind::Number) {
      std::int64_t value = 0;
      for (char c : tokens[i].text) {
        if (value > (INT64_MAX - 9) / 10) return std::nullopt;
        value = value * 10 + (c - '0');
      }
      return negative ? -value : value;
    }
    if (tokens[i].kind != TokenKind::Name || IsUpperName(tokens[i].text)) return std::nullopt;
    Found found = Lookup(module, tokens[i].text, {module.file, tokens[i].line, tokens[i].column});
    if (found.assignment == nullptr || found.assignment->kind != AssignmentKind::Value) return std::nullopt;
    auto value = EvalInteger(found.assignment->value, *found.module, depth + 1);
    if (value && negative) return -*value;
    return value;
  }

  std::optional<std::int64_t> EvalIntegerText(std::string_view text, const ModuleInfo& module) {
    if (text.empty()) return std::nullopt;
    auto tokens = Tokenize(text);
    tokens.pop_back();
    return EvalInteger(tokens, module, 0);
  }

  static std::optional<std::uint64_t> WellKnownArc(std::size_t position, std::string_view name,
                                                   const std::vector<std::uint64_t>& arcs) {
    if (position == 0) {
      if (name == "itu-t" || name == "ccitt" || name == "itu-r") return 0;
      if (name == "iso") return 1;
      if (name == "joint-iso-itu-t" || name == "joint-iso-ccitt") return 2;
      return std::nullopt;
    }
    if (position == 1 && arcs[0] == 0) {
      if (name == "recommendation") return 0;
      if (name == "question") return 1;
      if (name == "administration") return 2;
      if (name == "network-operator") return 3;
      if (name == "identified-organization") return 4;
    }
    if (position == 1 && arcs[0] == 1) {
      if (name == "standard") return 0;
      if (name == "registration-authority") return 1;
      if (name == "member-body") return 2;
      if (name == "identified-organization") return 3;
    }
    if (position == 2 && arcs[0] == 0 && arcs[1] == 0 && name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
      return static_cast<std::uint64_t>(name[0] - 'a' + 1);
    }
    return std::nullopt;
  }

  // An OBJECT IDENTIFIER value: "{ iso(1) member-body(2) 840 }", "{ id-pkix 1 }", "id-ce".
  std::optional<std::vector<std::uint64_t>> EvalOid(const std::vector<Token>& tokens, const ModuleInfo& module,
                                                    int depth) {
    if (tokens.empty() || depth > kMaxChain) return std::nullopt;
    if (tokens.size() == 1 && tokens[0].kind == TokenKind::Name) return EvalOidReference(tokens[0], module, depth);
    if (tokens.front().text != "{" || tokens.back().text != "}") return std::nullopt;
    std::vector<std::uint64_t> arcs;
    for (std::size_t i = 1; i + 1 < tokens.size(); ++i) {
      const Token& token = tokens[i];
      if (token.kind == TokenKind::Number) {
        auto value = EvalInteger({token}, module, depth + 1);
        if (!value || *value < 0) return std::nullopt;
        arcs.push_back(static_cast<std::uint64_t>(*value));
        continue;
      }
      if (token.kind != TokenKind::Name) return std::nullopt;
      if (i + 3 < tokens.size() && tokens[i + 1].text == "(" && tokens[i + 3].text == ")") {
        auto value = EvalInteger({tokens[i + 2]}, module, depth + 1);
        if (!value || *value < 0) return std::nullopt;
        arcs.push_back(static_cast<std::uint64_t>(*value));
        i += 3;
        continue;
      }
      if (auto known = WellKnownArc(arcs.size(), token.text, arcs)) {
        arcs.push_back(*known);
        continue;
      }
      if (!arcs.empty()) return std::nullopt;
      auto prefix = EvalOidReference(token, module, depth);
      if (!prefix) return std::nullopt;
      arcs = *prefix;
    }
    if (arcs.empty()) return std::nullopt;
    return arcs;
  }

  std::optional<std::vector<std::uint64_t>> EvalOidReference(const Token& token, const ModuleInfo& module, int depth) {
    Found found = Lookup(module, token.text, {module.file, token.line, token.column});
    if (found.assignment == nullptr || found.assignment->kind != AssignmentKind::Value) return std::nullopt;
    return EvalOid(found.assignment->value, *found.module, depth + 1);
  }

  void CollectValues(const ModuleInfo& module) {
    const std::string& moduleName = module.node->header.name;
    for (const Assignment& assignment : module.node->assignments) {
      if (assignment.kind != AssignmentKind::Value || assignment.isParameterised || !assignment.type) continue;
      if (module.assignments.at(assignment.name) != &assignment) continue;
      const TypeKind kind = GovernorKind(*assignment.type, module);
      if (kind == TypeKind::ObjectIdentifier) {
        if (auto arcs = EvalOid(assignment.value, module, 0)) {
          m_oidValues.push_back({assignment.name, moduleName, Dotted(*arcs)});
        }
      } else if (kind == TypeKind::Integer) {
        if (auto value = EvalInteger(assignment.value, module, 0)) {
          m_integers.emplace(moduleName + "." + assignment.name, *value);
          m_integers.emplace(assignment.name, *value);
        }
      }
    }
  }

  TypeKind GovernorKind(const TypeNode& governor, const ModuleInfo& module) {
    const TypeNode* node = &governor;
    while (node->form == TypeForm::Tagged) node = node->inner.get();
    if (node->form == TypeForm::Builtin) return node->kind;
    if (node->form != TypeForm::Reference || node->hasParameters || IsClassName(module, node->name, 0)) {
      return TypeKind::Unresolved;
    }
    return HeadOf(governor, Context{&module, nullptr, nullptr, false}).kind;
  }

  // ---- classes ----

  bool IsClassName(const ModuleInfo& module, std::string_view name, int depth) {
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
    return node.form == TypeForm::Reference && IsClassName(*owner, node.name, depth + 1);
  }

  // The class named `name` in `module`, following aliases ("OPERATION ::= OTHER").
  const ClassNode* FindClass(const ModuleInfo& module, std::string_view name, const SourcePosition& where,
                             const ModuleInfo** classModule, int depth = 0) {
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

  const ClassNode& TypeIdentifier() {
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
      m_typeIdentifier->syntax.pop_back();
    }
    return *m_typeIdentifier;
  }

  // A type field, an object field or a field of a field: the data names the type.
  bool IsOpenField(const TypeNode& node, const syntax::ClassField* field, const ModuleInfo& classModule) {
    if (node.chainedField || field == nullptr || field->isTypeField || !field->type) return true;
    const TypeNode& type = *field->type;
    return type.form == TypeForm::Reference && IsClassName(classModule, type.name, 0);
  }

  static const syntax::ClassField* FindField(const ClassNode& node, std::string_view name) {
    for (const syntax::ClassField& field : node.fields) {
      if (field.name == name) return &field;
    }
    return nullptr;
  }

  // ---- heads: kind and tags ----

  Head HeadOf(const TypeNode& node, const Context& context) {
    if (++m_headDepth > kMaxChain) {
      --m_headDepth;
      if (m_warned.insert("chain:" + PositionText(node.position)).second) {
        AddWarning(FindingKind::Unsupported, node.position, "reference chain too long (or circular); left unresolved");
      }
      return {};
    }
    Head head = HeadOfInner(node, context);
    --m_headDepth;
    return head;
  }

  Head HeadOfInner(const TypeNode& node, const Context& context) {
    switch (node.form) {
      case TypeForm::Builtin: {
        Head head{node.kind, {}};
        if (auto number = UniversalTagNumber(node.kind)) head.tags.push_back({TagClass::Universal, *number});
        return head;
      }
      case TypeForm::Tagged: {
        Head inner = HeadOf(*node.inner, context);
        Tag tag{node.tagClass, TagNumber(node, *context.module)};
        const TagDefault tagDefault = context.module->node->header.tagDefault;
        bool isExplicit = node.tagMode == TagMode::Explicit ||
                          (node.tagMode == TagMode::Default && tagDefault == TagDefault::Explicit);
        if (inner.kind == TypeKind::Choice || inner.kind == TypeKind::Open) isExplicit = true;
        Head head{inner.kind, {tag}};
        const std::size_t keep = isExplicit ? 0 : 1;
        if (inner.tags.size() > keep) head.tags.insert(head.tags.end(), inner.tags.begin() + keep, inner.tags.end());
        return head;
      }
      case TypeForm::Reference: {
        if (node.moduleName.empty() && !node.hasParameters) {
          if (const Binding* binding = BindingOf(context, node.name)) {
            if (!binding->actual->type) return {};
            return HeadOf(*binding->actual->type, binding->context);
          }
        }
        const Type* target = ReferenceTarget(node, context, false);
        if (target == nullptr) return {};
        return {target->kind, target->tags};
      }
      case TypeForm::ClassField: {
        const ModuleInfo* classModule = nullptr;
        const ClassNode* classNode = FindClass(*context.module, node.name, node.position, &classModule);
        if (classNode == nullptr) return {};
        const syntax::ClassField* field = FindField(*classNode, node.fieldName);
        const ModuleInfo* module = classModule != nullptr ? classModule : context.module;
        if (IsOpenField(node, field, *module)) return {TypeKind::Open, {}};
        return HeadOf(*field->type, Context{module, nullptr, context.owner, context.fromObject});
      }
      case TypeForm::Selection: {
        const TypeNode* alternative = nullptr;
        Context alternativeContext;
        if (!SelectAlternative(node, context, &alternative, &alternativeContext)) return {};
        return HeadOf(*alternative, alternativeContext);
      }
    }
    return {};
  }

  std::uint32_t TagNumber(const TypeNode& node, const ModuleInfo& module) {
    auto value = EvalIntegerText(node.tagNumber, module);
    if (!value || *value < 0 || *value > UINT32_MAX) {
      if (m_warned.insert("tag:" + PositionText(node.position)).second) {
        AddWarning(FindingKind::Unsupported, node.position, "tag number " + node.tagNumber + " is not a number");
      }
      return 0;
    }
    return static_cast<std::uint32_t>(*value);
  }

  // ---- types ----

  Type* NewType() {
    m_types.push_back(std::make_unique<Type>());
    return m_types.back().get();
  }

  const Type* Unresolved() {
    if (m_unresolved == nullptr) m_unresolved = NewType();
    return m_unresolved;
  }

  void BuildModuleTypes(const ModuleInfo& module) {
    for (const Assignment& assignment : module.node->assignments) {
      if (module.assignments.at(assignment.name) != &assignment || assignment.isParameterised) continue;
      if (assignment.kind == AssignmentKind::Type) {
        if (IsClassAlias(assignment, module)) continue;
      } else if (assignment.kind == AssignmentKind::ObjectSet) {
        if (!assignment.type || IsGovernorClass(*assignment.type, module)) continue;
      } else {
        continue;
      }
      const Type* type = AssignedType(assignment, module);
      const std::string& moduleName = module.node->header.name;
      m_typesByName.emplace(moduleName + "." + assignment.name, type);
      m_typesByName.emplace(assignment.name, type);
    }
  }

  bool IsClassAlias(const Assignment& assignment, const ModuleInfo& module) {
    const TypeNode& node = *assignment.type;
    return node.form == TypeForm::Reference && node.moduleName.empty() && IsClassName(module, node.name, 0);
  }

  bool IsGovernorClass(const TypeNode& governor, const ModuleInfo& module) {
    return governor.form == TypeForm::Reference && IsClassName(module, governor.name, 0);
  }

  // The Type of an assignment: created with its head at once, its structure filled later
  // (from the work queue), so that chains of references do not deepen the stack.
  const Type* AssignedType(const Assignment& assignment, const ModuleInfo& module) {
    auto found = m_assigned.find(&assignment);
    if (found != m_assigned.end()) return found->second;
    if (!m_headPending.insert(&assignment).second) return nullptr;
    Type* type = NewType();
    type->name = assignment.name;
    type->module = module.node->header.name;
    type->position = assignment.position;
    Context context{&module, nullptr, type, false};
    Head head = HeadOf(*assignment.type, context);
    m_headPending.erase(&assignment);
    type->kind = head.kind;
    type->tags = std::move(head.tags);
    m_assigned.emplace(&assignment, type);
    const bool valueSet = assignment.kind == AssignmentKind::ObjectSet;
    Defer(type, [this, type, &assignment, context, valueSet] {
      Fill(*assignment.type, context, *type);
      if (valueSet) AppendConstraint(*type, TokensText(assignment.value));
    });
    return type;
  }

  // The type a reference names (an assigned type or an instance of a parameterised one);
  // null when it names none. `reportReferral` marks the target as used by another type.
  const Type* ReferenceTarget(const TypeNode& node, const Context& context, bool reportReferral) {
    Found found = LookupQualified(*context.module, node);
    if (found.assignment == nullptr) return nullptr;
    const Assignment& assignment = *found.assignment;
    if (assignment.kind == AssignmentKind::Class) {
      if (m_warned.insert("cls:" + PositionText(node.position)).second) {
        AddWarning(FindingKind::Unsupported, node.position, node.name + " is a class, not a type");
      }
      return nullptr;
    }
    if (assignment.kind != AssignmentKind::Type && assignment.kind != AssignmentKind::ObjectSet) return nullptr;
    if (!assignment.type) return nullptr;
    const Type* target = nullptr;
    if (assignment.isParameterised) {
      target = Instance(assignment, *found.module, node, context);
    } else {
      target = AssignedType(assignment, *found.module);
    }
    if (target != nullptr && reportReferral && !context.fromObject && target != context.owner) {
      m_referenced.insert(target);
    }
    return target;
  }

  std::string ArgumentKey(const ActualParameter& actual, const Context& context, int depth) {
    if (depth > kMaxChain) return "?";
    if (actual.type) {
      const TypeNode& node = *actual.type;
      if (node.form == TypeForm::Reference && !node.hasParameters && node.constraint.empty()) {
        if (node.moduleName.empty()) {
          if (const Binding* binding = BindingOf(context, node.name)) {
            return ArgumentKey(*binding->actual, binding->context, depth + 1);
          }
        }
        Found found = LookupQualified(*context.module, node);
        if (found.assignment != nullptr)
          return "A" + std::to_string(reinterpret_cast<std::uintptr_t>(found.assignment));
        return "U:" + node.name;
      }
      return "N" + std::to_string(reinterpret_cast<std::uintptr_t>(&node)) + "/" +
             (context.bindings ? context.bindings->key : std::string());
    }
    if (!actual.setName.empty()) {
      if (const Binding* binding = BindingOf(context, actual.setName)) {
        return ArgumentKey(*binding->actual, binding->context, depth + 1);
      }
    }
    return "S:" + context.module->node->header.name + ":" + actual.text;
  }

  std::shared_ptr<Bindings> MakeBindings(const Assignment& templ, const TypeNode& node, const Context& context) {
    auto bindings = std::make_shared<Bindings>();
    bindings->key = std::to_string(reinterpret_cast<std::uintptr_t>(&templ));
    for (std::size_t i = 0; i < templ.parameters.size(); ++i) {
      if (i >= node.parameters.size()) break;
      bindings->byName[templ.parameters[i]] = Binding{&node.parameters[i], context};
      bindings->key += "|" + ArgumentKey(node.parameters[i], context, 0);
    }
    return bindings;
  }

  // The alternative "identifier < Type" selects, and the context to read it in.
  bool SelectAlternative(const TypeNode& node, const Context& context, const TypeNode** alternative,
                         Context* alternativeContext) {
    const TypeNode* current = node.inner.get();
    Context currentContext = context;
    for (int step = 0; step < kMaxChain && current != nullptr; ++step) {
      while (current->form == TypeForm::Tagged) current = current->inner.get();
      if (current->form == TypeForm::Builtin) {
        if (current->kind != TypeKind::Choice) return false;
        for (const ComponentNode& component : current->components) {
          if (component.componentsOf || component.identifier != node.name) continue;
          *alternative = component.type.get();
          *alternativeContext = currentContext;
          return true;
        }
        return false;
      }
      if (current->form != TypeForm::Reference) return false;
      if (current->moduleName.empty() && !current->hasParameters) {
        if (const Binding* binding = BindingOf(currentContext, current->name)) {
          current = binding->actual->type.get();
          currentContext = binding->context;
          continue;
        }
      }
      Found found = LookupQualified(*currentContext.module, *current);
      if (found.assignment == nullptr || found.assignment->kind != AssignmentKind::Type || !found.assignment->type) {
        return false;
      }
      Context next{found.module, nullptr, currentContext.owner, currentContext.fromObject};
      if (found.assignment->isParameterised) next.bindings = MakeBindings(*found.assignment, *current, currentContext);
      current = found.assignment->type.get();
      currentContext = next;
    }
    return false;
  }

  const Type* Instance(const Assignment& templ, const ModuleInfo& module, const TypeNode& node,
                       const Context& context) {
    auto bindings = MakeBindings(templ, node, context);
    auto found = m_instances.find(bindings->key);
    if (found != m_instances.end()) return found->second;
    if (m_instances.size() >= kMaxInstances) {
      if (m_warned.insert("instances").second) {
        AddWarning(FindingKind::Unsupported, node.position, "too many instances of parameterised types");
      }
      return nullptr;
    }
    if (!m_instancePending.insert(bindings->key).second) return nullptr;
    Type* type = NewType();
    type->name = templ.name;
    type->module = module.node->header.name;
    type->position = templ.position;
    Context inner{&module, bindings, type, context.fromObject};
    Head head = HeadOf(*templ.type, inner);
    m_instancePending.erase(bindings->key);
    type->kind = head.kind;
    type->tags = std::move(head.tags);
    m_instances.emplace(bindings->key, type);
    Defer(type, [this, type, &templ, inner] { Fill(*templ.type, inner, *type); });
    return type;
  }

  void Defer(const Type* type, std::function<void()> fill) {
    m_pendingFills.emplace(type, std::move(fill));
    m_queue.push_back(type);
  }

  // Fills `type` now if it waits in the queue; false when it is being filled already
  // (COMPONENTS OF itself) or the nesting is too deep.
  bool FillNow(const Type* type) {
    auto pending = m_pendingFills.find(type);
    if (pending == m_pendingFills.end()) return true;
    if (m_fillNowDepth >= kMaxFillNow) return false;
    std::function<void()> fill = std::move(pending->second);
    m_pendingFills.erase(pending);
    ++m_fillNowDepth;
    fill();
    --m_fillNowDepth;
    return true;
  }

  void Drain() {
    while (!m_queue.empty()) {
      const Type* type = m_queue.front();
      m_queue.pop_front();
      FillNow(type);
    }
  }

  static void AppendConstraint(Type& type, const std::string& constraint) {
    if (constraint.empty()) return;
    if (!type.constraint.empty()) type.constraint += ' ';
    type.constraint += constraint;
  }

  // A Type for a type written in place (a component's type, an element type).
  Type* BuildType(const TypeNode& node, const Context& context) {
    Type* type = NewType();
    Head head = HeadOf(node, context);
    type->kind = head.kind;
    type->tags = std::move(head.tags);
    Fill(node, context, *type);
    return type;
  }

  // Everything but kind and tags, which the caller has set.
  void Fill(const TypeNode& node, const Context& context, Type& type) {
    if (type.position.line == 0) type.position = node.position;
    switch (node.form) {
      case TypeForm::Tagged:
        Fill(*node.inner, context, type);
        return;
      case TypeForm::Reference:
        FillReference(node, context, type);
        return;
      case TypeForm::ClassField:
        FillClassField(node, context, type);
        return;
      case TypeForm::Selection: {
        const TypeNode* alternative = nullptr;
        Context alternativeContext;
        if (!SelectAlternative(node, context, &alternative, &alternativeContext)) {
          if (m_warned.insert("sel:" + PositionText(node.position)).second) {
            AddWarning(FindingKind::UndefinedReference, node.position,
                       "no CHOICE alternative " + node.name + " to select");
          }
          type.referenced = Unresolved();
          return;
        }
        alternativeContext.owner = context.owner;
        Fill(*alternative, alternativeContext, type);
        return;
      }
      case TypeForm::Builtin:
        break;
    }
    AppendConstraint(type, node.constraint);
    switch (node.kind) {
      case TypeKind::Sequence:
      case TypeKind::Set:
      case TypeKind::Choice:
        FillComponents(node, context, type);
        break;
      case TypeKind::SequenceOf:
      case TypeKind::SetOf:
        type.element = BuildType(*node.element, context);
        type.elementName = node.elementName;
        break;
      case TypeKind::Integer:
      case TypeKind::Enumerated:
      case TypeKind::BitString:
        FillNamedNumbers(node, context, type);
        break;
      case TypeKind::Open:
        type.openTypeText = node.definedBy.empty() ? "ANY" : "ANY DEFINED BY " + node.definedBy;
        if (!node.definedBy.empty()) {
          m_tables.push_back(std::make_unique<OpenTypeTable>());
          m_tables.back()->relatedPath = node.definedBy;
          type.openTable = m_tables.back().get();
        }
        break;
      default:
        break;
    }
  }

  void FillReference(const TypeNode& node, const Context& context, Type& type) {
    type.referenceName = node.name;
    AppendConstraint(type, node.constraint);
    if (node.moduleName.empty() && !node.hasParameters) {
      if (const Binding* binding = BindingOf(context, node.name)) {
        if (!binding->actual->type) {
          type.referenced = Unresolved();
          return;
        }
        Context bound = binding->context;
        bound.owner = context.owner;
        const Type* actual = BuildType(*binding->actual->type, bound);
        type.referenced = actual;
        type.referenceName = actual->DisplayName();
        return;
      }
    }
    const Type* target = ReferenceTarget(node, context, true);
    type.referenced = target != nullptr ? target : Unresolved();
  }

  void FillClassField(const TypeNode& node, const Context& context, Type& type) {
    AppendConstraint(type, node.constraint);
    const ModuleInfo* classModule = nullptr;
    const ClassNode* classNode = FindClass(*context.module, node.name, node.position, &classModule);
    if (classNode == nullptr) {
      type.referenced = Unresolved();
      type.referenceName = node.name + "." + node.fieldName;
      return;
    }
    const syntax::ClassField* field = FindField(*classNode, node.fieldName);
    const ModuleInfo* module = classModule != nullptr ? classModule : context.module;
    if (IsOpenField(node, field, *module)) {
      type.openTypeText = node.name + "." + node.fieldName;
      if (!node.tableSet.empty()) ResolveObjectSetName(node.tableSet, context, node.position);
      return;
    }
    Fill(*field->type, Context{module, nullptr, context.owner, context.fromObject}, type);
  }

  void FillNamedNumbers(const TypeNode& node, const Context& context, Type& type) {
    std::set<std::int64_t> used;
    for (const syntax::NamedNumberNode& named : node.namedNumbers) {
      if (named.value.empty()) continue;
      if (auto value = EvalIntegerText(named.value, *context.module)) used.insert(*value);
    }
    std::int64_t next = 0;
    std::int64_t highest = -1;
    for (std::size_t i = 0; i < node.namedNumbers.size(); ++i) {
      const syntax::NamedNumberNode& named = node.namedNumbers[i];
      NamedNumber out{named.name, 0, named.isExtension};
      std::optional<std::int64_t> value;
      if (!named.value.empty()) value = EvalIntegerText(named.value, *context.module);
      if (!value) {
        if (!named.value.empty()) {
          AddWarning(FindingKind::Unsupported, node.position, "value of " + named.name + " is not a number");
        }
        if (named.isExtension) {
          value = highest + 1;
        } else {
          while (used.contains(next)) ++next;
          value = next++;
        }
      }
      out.value = *value;
      highest = std::max(highest, *value);
      if (node.extensionAt >= 0 && static_cast<std::size_t>(node.extensionAt) == i) type.extensionIndex = i;
      type.namedNumbers.push_back(std::move(out));
    }
    if (node.extensionAt >= 0 && !type.extensionIndex) type.extensionIndex = node.namedNumbers.size();
    type.extensible =
        node.extensible || (node.kind == TypeKind::Enumerated && context.module->node->header.extensibilityImplied);
  }

  void FillComponents(const TypeNode& node, const Context& context, Type& type) {
    const bool automatic =
        context.module->node->header.tagDefault == TagDefault::Automatic && AutomaticTaggingApplies(node);
    // Per component: the notation and the Type built for it here, which may still be
    // changed in place; both null for components that COMPONENTS OF brings (shared).
    std::vector<const TypeNode*> sources;
    std::vector<Type*> own;
    for (std::size_t i = 0; i < node.components.size(); ++i) {
      const ComponentNode& component = node.components[i];
      if (node.extensionAt >= 0 && static_cast<std::size_t>(node.extensionAt) == i) {
        type.extensionIndex = type.components.size();
      }
      if (component.componentsOf) {
        AddComponentsOf(component, context, type, sources, own);
        continue;
      }
      Component out;
      out.identifier = component.identifier;
      out.presence = component.presence;
      out.defaultValue = component.defaultValue;
      out.isExtension = component.isExtension;
      out.additionGroup = component.additionGroup;
      Type* built = BuildType(*component.type, context);
      out.type = built;
      type.components.push_back(std::move(out));
      sources.push_back(component.type.get());
      own.push_back(built);
    }
    if (node.extensionAt >= 0 && !type.extensionIndex) type.extensionIndex = type.components.size();
    type.extensible = node.extensible || context.module->node->header.extensibilityImplied;
    if (automatic) {
      for (std::size_t i = 0; i < type.components.size(); ++i) {
        // A component's own type is changed in place; one from COMPONENTS OF is shared, so copied.
        Type* tagged = own[i];
        if (tagged == nullptr) {
          tagged = NewType();
          *tagged = *type.components[i].type;
        }
        const bool isExplicit = tagged->kind == TypeKind::Choice || tagged->kind == TypeKind::Open;
        Tag tag{TagClass::Context, static_cast<std::uint32_t>(i)};
        if (isExplicit || tagged->tags.empty()) {
          tagged->tags.insert(tagged->tags.begin(), tag);
        } else {
          tagged->tags.front() = tag;
        }
        type.components[i].type = tagged;
      }
    }
    for (std::size_t i = 0; i < type.components.size(); ++i) {
      if (own[i] != nullptr) AttachTable(*sources[i], node, *own[i], context);
    }
  }

  static bool AutomaticTaggingApplies(const TypeNode& node) {
    for (const ComponentNode& component : node.components) {
      if (!component.componentsOf && component.type->form == TypeForm::Tagged) return false;
    }
    return true;
  }

  void AddComponentsOf(const ComponentNode& component, const Context& context, Type& type,
                       std::vector<const TypeNode*>& sources, std::vector<Type*>& own) {
    const Type* source = BuildType(*component.type, context);
    // The referenced type may wait in the queue: COMPONENTS OF needs its list now.
    const Type* resolved = source;
    for (int step = 0; step < kMaxChain && resolved->referenced != nullptr; ++step) {
      if (!FillNow(resolved->referenced)) break;
      resolved = resolved->referenced;
    }
    resolved = source->Resolved();
    if (!FillNow(resolved)) {
      AddWarning(FindingKind::Unsupported, component.position, "COMPONENTS OF nested too deep; left out");
      return;
    }
    for (const Component& inner : resolved->components) {
      type.components.push_back(inner);
      sources.push_back(nullptr);
      own.push_back(nullptr);
    }
  }

  // ---- open types and object sets ----

  // The related component's class field: "&id" of "id OPERATION.&id({Set})".
  static std::string KeyField(const TypeNode& sequence, const std::string& path) {
    std::string identifier = path;
    while (!identifier.empty() && (identifier[0] == '.' || identifier[0] == '@')) identifier.erase(0, 1);
    for (const ComponentNode& component : sequence.components) {
      if (component.identifier != identifier || !component.type) continue;
      const TypeNode* node = component.type.get();
      while (node->form == TypeForm::Tagged) node = node->inner.get();
      if (node->form == TypeForm::ClassField) return node->fieldName;
    }
    return "&id";
  }

  // An open-type component, or the open element of a SEQUENCE OF / SET OF component
  // ("values SET OF ATTRIBUTE.&Type({Set}{@type})"), gets the table its constraint names.
  void AttachTable(const TypeNode& source, const TypeNode& sequence, Type& componentType, const Context& context) {
    const TypeNode* node = &source;
    while (node->form == TypeForm::Tagged) node = node->inner.get();
    Type* target = &componentType;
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
      std::vector<ObjectSpec> objects;
      const ModuleInfo* classModule = nullptr;
      const ClassNode* classNode = FindClass(*context.module, node->name, node->position, &classModule);
      CollectSetObjects(node->tableSet, context, node->position, objects);
      if (classNode != nullptr) {
        for (const ObjectSpec& object : objects) AddEntry(object, *classNode, keyField, node->fieldName, *table);
      }
    }
    target->openTable = table.get();
    m_tables.push_back(std::move(table));
  }

  // The assignment an object set name stands for, through the instance's parameters.
  bool ResolveObjectSetName(const std::string& name, const Context& context, const SourcePosition& where,
                            const Assignment** assignment = nullptr, const ModuleInfo** module = nullptr,
                            Context* bound = nullptr) {
    Context current = context;
    std::string currentName = name;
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
    if (current.bindings && BindingOf(current, currentName) != nullptr) return false;
    Found found = Lookup(*current.module, currentName, where);
    if (found.assignment == nullptr) return false;
    if (assignment != nullptr) *assignment = found.assignment;
    if (module != nullptr) *module = found.module;
    if (bound != nullptr) *bound = current;
    return true;
  }

  void CollectSetObjects(const std::string& name, const Context& context, const SourcePosition& where,
                         std::vector<ObjectSpec>& objects) {
    const Assignment* assignment = nullptr;
    const ModuleInfo* module = nullptr;
    if (!ResolveObjectSetName(name, context, where, &assignment, &module)) return;
    std::set<const Assignment*> seen;
    CollectObjects(*assignment, *module, objects, seen, 0);
  }

  void CollectObjects(const Assignment& assignment, const ModuleInfo& module, std::vector<ObjectSpec>& objects,
                      std::set<const Assignment*>& seen, int depth) {
    if (depth > kMaxChain || !seen.insert(&assignment).second) return;
    if (assignment.kind == AssignmentKind::Value) {
      objects.push_back({&assignment.value, &module});
      return;
    }
    if (assignment.kind != AssignmentKind::ObjectSet) return;
    const std::vector<Token>& tokens = assignment.value;
    int level = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      const Token& token = tokens[i];
      if (token.kind == TokenKind::Symbol && (token.text == "{" || token.text == "(")) {
        if (level == 1 && token.text == "{") {
          // An object written in place.
          std::size_t end = i;
          int inner = 0;
          for (; end < tokens.size(); ++end) {
            if (tokens[end].text == "{") ++inner;
            if (tokens[end].text == "}" && --inner == 0) break;
          }
          m_inlineObjects.push_back(
              std::vector<Token>(tokens.begin() + i, tokens.begin() + std::min(end + 1, tokens.size())));
          objects.push_back({&m_inlineObjects.back(), &module});
          i = end;
          continue;
        }
        ++level;
        continue;
      }
      if (token.kind == TokenKind::Symbol && (token.text == "}" || token.text == ")")) {
        --level;
        continue;
      }
      if (level != 1 || token.kind != TokenKind::Name || token.text == "UNION" || token.text == "EXCEPT" ||
          token.text == "ALL" || token.text == "INTERSECTION") {
        continue;
      }
      if (i + 1 < tokens.size() && tokens[i + 1].text == ".") continue;
      Found found = Lookup(module, token.text, {module.file, token.line, token.column});
      if (found.assignment != nullptr) CollectObjects(*found.assignment, *found.module, objects, seen, depth + 1);
    }
  }

  // The settings of an object, by field name: "{ &id x, &Type T }" or the class's WITH SYNTAX.
  std::map<std::string, std::vector<Token>> ObjectFields(const std::vector<Token>& object, const ClassNode& classNode) {
    std::map<std::string, std::vector<Token>> fields;
    if (object.size() < 2 || object.front().text != "{") return fields;
    const std::size_t end = object.size() - 1;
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
      if (depth == 0 && (literals.contains(token.text) && (token.kind == TokenKind::Name || token.text == ","))) {
        // The longest phrase starting here, searched from the last one matched.
        std::size_t best = phrases.size();
        std::size_t bestLength = 0;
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
          i += bestLength - 1;
          continue;
        }
        if (token.text == ",") continue;
      }
      if (token.text == "{" || token.text == "(" || token.text == "[") ++depth;
      if (token.text == "}" || token.text == ")" || token.text == "]") --depth;
      if (!current.empty()) fields[current].push_back(token);
    }
    return fields;
  }

  // An object's key as OpenTypeTable::Entry::key: dotted OID or decimal integer.
  std::optional<std::string> ObjectKey(std::vector<Token> tokens, const ModuleInfo& module) {
    if (tokens.size() > 2 && tokens[0].kind == TokenKind::Name && tokens[1].text == ":") {
      tokens.erase(tokens.begin(), tokens.begin() + 2);
    }
    if (tokens.empty()) return std::nullopt;
    if (tokens[0].text == "{") {
      if (auto arcs = EvalOid(tokens, module, 0)) return Dotted(*arcs);
      return std::nullopt;
    }
    if (auto value = EvalInteger(tokens, module, 0)) return std::to_string(*value);
    if (tokens.size() == 1 && tokens[0].kind == TokenKind::Name) {
      Found found = Lookup(module, tokens[0].text, {module.file, tokens[0].line, tokens[0].column});
      if (found.assignment != nullptr && found.assignment->kind == AssignmentKind::Value) {
        return ObjectKey(found.assignment->value, *found.module);
      }
    }
    return std::nullopt;
  }

  void AddEntry(const ObjectSpec& object, const ClassNode& classNode, const std::string& keyField,
                const std::string& typeField, OpenTypeTable& table) {
    auto fields = ObjectFields(*object.tokens, classNode);
    auto keyTokens = fields.find(keyField);
    auto typeTokens = fields.find(typeField);
    if (keyTokens == fields.end() || typeTokens == fields.end()) return;
    auto key = ObjectKey(keyTokens->second, *object.module);
    if (!key) return;
    auto node = ParseTypeTokens(typeTokens->second, object.module->file, m_limits);
    if (!node) return;
    const Type* type = BuildType(*node, Context{object.module, nullptr, nullptr, true});
    m_objectTypes.push_back(std::move(node));
    table.entries.push_back({*key, type});
  }

  // Names used in information objects and object sets (error and operation names in
  // their settings) must exist somewhere in the set.
  void CheckObjectReferences(const ModuleInfo& module) {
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

  static bool IsBuiltinWord(std::string_view word) {
    for (std::string_view builtin :
         {"UTF8String", "NumericString", "PrintableString", "TeletexString", "T61String", "VideotexString", "IA5String",
          "GraphicString", "VisibleString", "ISO646String", "GeneralString", "UniversalString", "BMPString", "UTCTime",
          "GeneralizedTime", "ObjectDescriptor"}) {
      if (word == builtin) return true;
    }
    return false;
  }

  // ---- findings ----

  void AddWarning(FindingKind kind, const SourcePosition& where, std::string message) {
    m_findings.push_back({Severity::Warning, kind, where.file, where.line, where.column, std::move(message)});
  }
  void AddError(FindingKind kind, const SourcePosition& where, std::string message) {
    m_findings.push_back({Severity::Error, kind, where.file, where.line, where.column, std::move(message)});
  }

  std::vector<syntax::ParsedFile>& m_files;
  std::vector<Finding>& m_findings;
  const ReaderLimits& m_limits;
  std::vector<ModuleInfo> m_modules;
  std::unordered_map<std::string, std::size_t> m_moduleByName;
  std::set<std::string> m_warned;
  std::unordered_map<const Assignment*, Type*> m_assigned;
  std::set<const Assignment*> m_headPending;
  std::unordered_map<std::string, Type*> m_instances;
  std::set<std::string> m_instancePending;
  std::set<const Type*> m_referenced;
  // Types whose structure is still to be filled, in the order they were made.
  std::deque<const Type*> m_queue;
  std::unordered_map<const Type*, std::function<void()>> m_pendingFills;
  int m_fillNowDepth = 0;
  std::deque<std::vector<Token>> m_inlineObjects;
  std::vector<std::unique_ptr<TypeNode>> m_objectTypes;
  std::unique_ptr<ClassNode> m_typeIdentifier;
  std::shared_ptr<std::string> m_typeIdentifierText;
  Type* m_unresolved = nullptr;
  int m_headDepth = 0;
};

}  // namespace

ModuleSet ModuleSetBuilder::Build(std::vector<syntax::ParsedFile> files, std::vector<Finding> findings,
                                  const ReaderLimits& limits) {
  ModuleSet set;
  Resolver resolver(files, findings, limits);
  resolver.Run();
  set.m_modules = resolver.TakeModules();
  set.m_candidates = resolver.Candidates();
  set.m_types = std::move(resolver.m_types);
  set.m_tables = std::move(resolver.m_tables);
  set.m_oidValues = std::move(resolver.m_oidValues);
  set.m_integers = std::move(resolver.m_integers);
  set.m_typesByName = std::move(resolver.m_typesByName);
  for (std::size_t i = 0; i < set.m_oidValues.size(); ++i) set.m_oidsByDotted.emplace(set.m_oidValues[i].dotted, i);
  set.m_findings = std::move(findings);
  return set;
}

}  // namespace asn1
