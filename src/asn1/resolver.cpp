/*
 * Resolves parsed ASN.1 modules into a graph of Type objects, reporting findings along the way.
 * Run goes in a fixed order: modules are registered by name, import clauses are linked to modules
 * and their OIDs compared, values are collected, then each type and object-set assignment gets a
 * Type. Building a Type has two phases. AssignedType and Instance compute the head (kind and outer
 * tags) at once through HeadOf, and queue a Fill closure that adds components, elements, named
 * numbers and constraints. Drain runs that queue, and FillNow lets COMPONENTS OF fill a queued
 * type early. m_assigned and m_instances memoize Types, the pending sets stop recursion during
 * head computation, and m_warned keys keep each warning to one report.
 */
#include "asn1/resolver.h"

#include "asn1/parser.h"

#include <algorithm>

namespace asn1::resolve {

// Pairs the module's file name with a parse place, so findings can name file, line and column.
SourcePosition At(const ModuleInfo& module, const syntax::Place& place) {
  return {module.file, place.line, place.column};
}

// Gives "file:line:column". It is used in messages and also inside m_warned keys, which keeps
// those warnings to one per source position.
std::string PositionText(const SourcePosition& position) {
  return position.file + ":" + std::to_string(position.line) + ":" + std::to_string(position.column);
}

// Joins OID arcs with dots, e.g. {1, 2, 3} gives "1.2.3". No arcs give an empty string.
std::string Dotted(const std::vector<std::uint64_t>& arcs) {
  std::string text;
  for (std::uint64_t arc : arcs) {
    if (!text.empty()) text += '.';
    text += std::to_string(arc);
  }
  return text;
}

// True when the name has no ASCII lower-case letter, so "ID-1" and an empty name are true and "Id"
// is false.
bool IsAllCaps(std::string_view name) {
  for (char c : name) {
    if (c >= 'a' && c <= 'z') return false;
  }
  return true;
}

// The order is required. ResolveImports needs m_moduleByName, which RegisterModules fills, and
// types are built only after import clauses are linked, so lookups can follow IMPORTS. The first
// Drain finishes every fill queued while building types, including fills those fills queue, before
// object references are checked. The second Drain handles fills queued during that check.
void Resolver::Run() {
  RegisterModules();
  ResolveImports();
  for (const ModuleInfo& module : m_modules) CollectValues(module);
  for (ModuleInfo& module : m_modules) BuildModuleTypes(module);
  Drain();
  for (const ModuleInfo& module : m_modules) CheckObjectReferences(module);
  Drain();
}

// Copies each module header and adds dotted OIDs where they evaluate. It then appends the Types in
// assignment order, taking only assignments that BuildModuleTypes registered. Types that
// m_assigned holds only because a reference reached them, such as a class alias, are left out.
std::vector<Module> Resolver::TakeModules() {
  std::vector<Module> modules;
  for (const ModuleInfo& info : m_modules) {
    Module module = info.node->header;
    if (auto oid = EvalOid(info.node->oidTokens, info, 0)) module.oid = Dotted(*oid);
    for (std::size_t i = 0; i < module.imports.size(); ++i) {
      if (auto oid = EvalOid(info.node->importOidTokens[i], info, 0)) module.imports[i].oid = Dotted(*oid);
    }
    for (const Assignment& assignment : info.node->assignments) {
      auto found = m_assigned.find(&assignment);
      if (found != m_assigned.end() && m_registered.contains(&assignment)) module.types.push_back(found->second);
    }
    modules.push_back(std::move(module));
  }
  return modules;
}

// Registered types that no type reference marked in m_referenced. References made from objects,
// and a type's references to itself, do not count, so such types still appear here.
std::vector<const Type*> Resolver::Candidates() const {
  std::vector<const Type*> candidates;
  for (const ModuleInfo& info : m_modules) {
    for (const Assignment& assignment : info.node->assignments) {
      auto found = m_assigned.find(&assignment);
      if (found == m_assigned.end() || !m_registered.contains(&assignment)) continue;
      if (!m_referenced.contains(found->second)) candidates.push_back(found->second);
    }
  }
  return candidates;
}

// The first module with a given name wins. A later module with the same name gets an error and is
// skipped whole, so none of its assignments are registered. A duplicate assignment name inside one
// module keeps the first definition, because emplace does not overwrite; the module itself is
// still registered.
void Resolver::RegisterModules() {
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
      // The index always equals the module's position in m_modules.
      info.index = m_modules.size();
      for (const Assignment& assignment : node.assignments) {
        auto [it, inserted] = info.assignments.emplace(assignment.name, &assignment);
        if (!inserted) {
          AddError(FindingKind::DuplicateDefinition, assignment.position,
                   assignment.name + " is defined twice in module " + node.header.name + ": here and at " +
                       PositionText(it->second->position));
        }
      }
      // An index is stored rather than a pointer, because m_modules still grows in this loop and
      // growth may move its elements. The pointers taken later are valid only because registration
      // has finished by then.
      m_moduleByName.emplace(node.header.name, m_modules.size());
      m_modules.push_back(std::move(info));
    }
  }
}

// importModules gets exactly one entry per import clause, in clause order, so it can be indexed by
// the clause numbers stored in importClause. A name listed in two clauses maps to the first
// clause, since emplace keeps the earlier entry.
void Resolver::ResolveImports() {
  for (ModuleInfo& info : m_modules) {
    const std::vector<Import>& imports = info.node->header.imports;
    for (std::size_t clause = 0; clause < imports.size(); ++clause) {
      const Import& import = imports[clause];
      for (const std::string& name : import.names) info.importClause.emplace(name, clause);
      auto found = m_moduleByName.find(import.module);
      if (found == m_moduleByName.end()) {
        // A null entry keeps the clause positions aligned. FindExported reads a null as "module
        // absent" and sets missing.
        info.importModules.push_back(nullptr);
        std::string names;
        // E.g. names {A, B} give "A, B".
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
      // Only clauses whose module exists and that wrote an OID are compared.
      if (target == nullptr || info.node->importOidTokens[clause].empty()) continue;
      auto wanted = EvalOid(info.node->importOidTokens[clause], info, 0);
      auto actual = EvalOid(target->node->oidTokens, *target, 0);
      // No warning is given when either OID fails to evaluate, or when both give the same arcs.
      if (!wanted || !actual || *wanted == *actual) continue;
      AddWarning(FindingKind::ImportOidMismatch, imports[clause].position,
                 info.node->header.name + " imports " + imports[clause].module + " " +
                     info.node->importOidTexts[clause] + " (" + Dotted(*wanted) + ") but the module says " +
                     target->node->header.oidText + " (" + Dotted(*actual) + ")");
    }
  }
}

// Looks first at the module's own assignments, then follows the import clause that lists the name
// into the target module, recursively. The depth test lets a lookup pass through up to nine import
// hops; it also ends cycles of mutual imports, returning null without setting missing. *owner is
// written only on success, and *missing is set only when the chain reaches a module absent from
// the set.
const Assignment* Resolver::FindExported(const ModuleInfo& module, std::string_view name, int depth,
                                         const ModuleInfo** owner, bool* missing) {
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

// Tries IMPORTS and local assignments first. A name imported from an absent module returns at once
// with fromMissingModule set; ResolveImports already warned about that module. Otherwise any
// module defining the name is used, even when it was imported from a module that lacks it, so
// MissingImport and ImplicitImport may both be reported. With warn false nothing is reported, but
// the fallback still runs. The "i:", "x:" and "u:" keys limit each warning to one per module and
// name.
Found Resolver::Lookup(const ModuleInfo& module, std::string_view name, const SourcePosition& where, bool warn) {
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
  // Takes the first other module in registration order that defines the name locally, ignoring
  // what it imports.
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

// A "Module.Name" reference looks the name up as seen from the named module, so that module's own
// imports are followed too. An unknown module is warned about once per module name and yields an
// empty Found.
Found Resolver::LookupQualified(const ModuleInfo& module, const TypeNode& node) {
  const SourcePosition where = At(module, node.place);
  if (node.moduleName.empty()) return Lookup(module, node.name, where);
  auto named = m_moduleByName.find(std::string(node.moduleName));
  if (named == m_moduleByName.end()) {
    if (m_warned.insert("m:" + std::string(node.moduleName)).second) {
      AddWarning(FindingKind::MissingModule, where,
                 "module " + std::string(node.moduleName) + " (named in " + std::string(node.name) +
                     ") is in no file of the set");
    }
    return {};
  }
  return Lookup(m_modules[named->second], node.name, where);
}

// Null outside a parameterised instance. Inside one, it maps a dummy parameter name to the written
// argument and the context that argument came from.
const Binding* Resolver::BindingOf(const Context& context, std::string_view name) const {
  if (!context.bindings) return nullptr;
  auto found = context.bindings->byName.find(name);
  return found == context.bindings->byName.end() ? nullptr : &found->second;
}

// m_headDepth counts nested HeadOf calls across every path, including HeadOf reached through
// AssignedType and Instance, so circular or very long chains stop at kMaxChain with an empty head.
// The counter is decremented on both exits to keep it balanced.
Head Resolver::HeadOf(const TypeNode& node, const Context& context) {
  if (++m_headDepth > kMaxChain) {
    --m_headDepth;
    const SourcePosition where = At(*context.module, node.place);
    if (m_warned.insert("chain:" + PositionText(where)).second) {
      AddWarning(FindingKind::Unsupported, where, "reference chain too long (or circular); left unresolved");
    }
    return {};
  }
  Head head = HeadOfInner(node, context);
  --m_headDepth;
  return head;
}

// Works out only the kind and the outer tag list, without components. This lets a type's tags be
// known before its Fill runs.
Head Resolver::HeadOfInner(const TypeNode& node, const Context& context) {
  switch (node.form) {
    case TypeForm::Builtin: {
      Head head{node.kind, {}};
      if (auto number = UniversalTagNumber(node.kind)) head.tags.push_back({TagClass::Universal, *number});
      return head;
    }
    // Example: [APPLICATION 1] IMPLICIT INTEGER over inner tags {UNIVERSAL INTEGER} keeps 1 inner
    // tag out and gives {[APPLICATION 1]}. The EXPLICIT form keeps them all: {[APPLICATION 1],
    // UNIVERSAL INTEGER}. A tag with no mode is explicit only under an EXPLICIT module default;
    // under the other defaults it is implicit.
    case TypeForm::Tagged: {
      Head inner = HeadOf(*node.inner, context);
      Tag tag{node.tagClass, TagNumber(node, *context.module)};
      const TagDefault tagDefault = context.module->node->header.tagDefault;
      bool isExplicit =
          node.tagMode == TagMode::Explicit || (node.tagMode == TagMode::Default && tagDefault == TagDefault::Explicit);
      // An untagged CHOICE or open type has no tag of its own to replace.
      if ((inner.kind == TypeKind::Choice || inner.kind == TypeKind::Open) && inner.tags.empty()) isExplicit = true;
      Head head{inner.kind, {tag}};
      const std::size_t keep = isExplicit ? 0 : 1;
      if (inner.tags.size() > keep) head.tags.insert(head.tags.end(), inner.tags.begin() + keep, inner.tags.end());
      return head;
    }
    // A dummy parameter's head is that of the written argument, taken in the context the argument
    // was written in. An argument with no type notation gives an empty head.
    case TypeForm::Reference: {
      if (node.moduleName.empty() && !node.hasParameters) {
        if (const Binding* binding = BindingOf(context, node.name)) {
          if (!binding->actual->type) return {};
          return HeadOf(*binding->actual->type, binding->context);
        }
      }
      const Type* target = ReferenceTarget(node, context, false);
      if (target == nullptr) return {};
      // The target's kind and tags are set when it is created, before its Fill runs. A target
      // still computing its own head returns null, which gives an empty head.
      return {target->kind, target->tags};
    }
    // For Class.&field, an open field yields kind Open with no tags. A field with a fixed type
    // takes that type's head, evaluated in the class's module with no parameter bindings.
    case TypeForm::ClassField: {
      const ModuleInfo* classModule = nullptr;
      const ClassNode* classNode = FindClass(*context.module, node.name, At(*context.module, node.place), &classModule);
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

// The tag number may be written as text that EvalIntegerText must evaluate. Values that fail, are
// negative, or exceed UINT32_MAX give 0, with one warning per position.
std::uint32_t Resolver::TagNumber(const TypeNode& node, const ModuleInfo& module) {
  auto value = EvalIntegerText(node.tagNumber, module);
  if (!value || *value < 0 || *value > UINT32_MAX) {
    const SourcePosition where = At(module, node.place);
    if (m_warned.insert("tag:" + PositionText(where)).second) {
      AddWarning(FindingKind::Unsupported, where, "tag number " + std::string(node.tagNumber) + " is not a number");
    }
    return 0;
  }
  return static_cast<std::uint32_t>(*value);
}

// m_types owns every Type. Each sits behind its own unique_ptr, so returned pointers stay valid
// while the vector grows.
Type* Resolver::NewType() {
  m_types.push_back(std::make_unique<Type>());
  return m_types.back().get();
}

// A single placeholder Type, created on first use, is shared by every unresolved reference.
const Type* Resolver::Unresolved() {
  if (m_unresolved == nullptr) m_unresolved = NewType();
  return m_unresolved;
}

// Skips later duplicates (only the definition held in module.assignments counts), parameterised
// templates (built only as instances), type aliases of a class, and object sets with no governor
// or with a class governor. Every other kind is skipped too. Each registered Type is stored under
// "Module.Name" and under the bare name; emplace lets the first module in order keep the bare
// name.
void Resolver::BuildModuleTypes(const ModuleInfo& module) {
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
    m_registered.insert(&assignment);
    const std::string& moduleName = module.node->header.name;
    m_typesByName.emplace(moduleName + "." + assignment.name, type);
    m_typesByName.emplace(assignment.name, type);
  }
}

// Matches "X ::= SOME-CLASS", and only when the reference is unqualified.
bool Resolver::IsClassAlias(const Assignment& assignment, const ModuleInfo& module) {
  const TypeNode& node = *assignment.type;
  return node.form == TypeForm::Reference && node.moduleName.empty() && IsClassName(module, node.name, 0);
}

// Unlike IsClassAlias, a module prefix on the governor is not checked; only the name is tested.
bool Resolver::IsGovernorClass(const TypeNode& governor, const ModuleInfo& module) {
  return governor.form == TypeForm::Reference && IsClassName(module, governor.name, 0);
}

// Memoized per assignment. m_headPending catches an assignment met again while its own head is
// being computed, and returns null for it. The Type is put in m_assigned before its Fill runs, so
// self-references during Fill, such as a SEQUENCE OF itself, find it.
const Type* Resolver::AssignedType(const Assignment& assignment, const ModuleInfo& module) {
  auto found = m_assigned.find(&assignment);
  if (found != m_assigned.end()) return found->second;
  if (!m_headPending.insert(&assignment).second) return nullptr;
  Type* type = NewType();
  type->name = assignment.name;
  type->module = module.node->header.name;
  type->position = assignment.position;
  // The new Type is the owner, which ReferenceTarget uses to ignore a type's references to itself.
  Context context{&module, nullptr, type, false};
  Head head = HeadOf(*assignment.type, context);
  m_headPending.erase(&assignment);
  type->kind = head.kind;
  type->tags = std::move(head.tags);
  m_assigned.emplace(&assignment, type);
  const bool valueSet = assignment.kind == AssignmentKind::ObjectSet;
  // The closure holds the assignment by reference, so the parsed files must stay alive until the
  // queue drains. For an object set, the written value tokens follow any constraint as extra
  // constraint text.
  Defer(type, [this, type, &assignment, context, valueSet] {
    Fill(*assignment.type, context, *type);
    if (valueSet) AppendConstraint(*type, TokensText(assignment.value));
  });
  return type;
}

// Class names get one warning per position. Value and other non-type assignments give null. A
// parameterised template is instantiated once per distinct argument key. With reportReferral, each
// target other than the owner is recorded in m_referenced, unless the use comes from an object;
// Candidates reads that set.
const Type* Resolver::ReferenceTarget(const TypeNode& node, const Context& context, bool reportReferral) {
  Found found = LookupQualified(*context.module, node);
  if (found.assignment == nullptr) return nullptr;
  const Assignment& assignment = *found.assignment;
  if (assignment.kind == AssignmentKind::Class) {
    const SourcePosition where = At(*context.module, node.place);
    if (m_warned.insert("cls:" + PositionText(where)).second) {
      AddWarning(FindingKind::Unsupported, where, std::string(node.name) + " is a class, not a type");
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

// Builds a string identifying an argument, so equal arguments share one instance. A plain
// reference goes through bound dummies to the assignment's address ("A…"), so an alias passed
// through parameters still matches; a name that resolves nowhere becomes "U:name". Other type
// notation is keyed by node address plus the enclosing bindings key, so one written spot gives
// distinct keys in distinct instances. Set arguments follow bound dummies, else "S:module:text".
// Beyond kMaxChain the key is "?".
std::string Resolver::ArgumentKey(const ActualParameter& actual, const Context& context, int depth) {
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
      if (found.assignment != nullptr) return "A" + std::to_string(reinterpret_cast<std::uintptr_t>(found.assignment));
      return "U:" + std::string(node.name);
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

// The key is the template address followed by "|" and one ArgumentKey per bound parameter. Extra
// written arguments are ignored. A parameter with no argument stays unbound, so its name later
// resolves by ordinary lookup.
std::shared_ptr<Bindings> Resolver::MakeBindings(const Assignment& templ, const TypeNode& node,
                                                 const Context& context) {
  auto bindings = std::make_shared<Bindings>();
  bindings->key = std::to_string(reinterpret_cast<std::uintptr_t>(&templ));
  for (std::size_t i = 0; i < templ.parameters.size(); ++i) {
    if (i >= node.parameters.size()) break;
    bindings->byName[templ.parameters[i]] = Binding{&node.parameters[i], context};
    bindings->key += "|" + ArgumentKey(node.parameters[i], context, 0);
  }
  return bindings;
}

// Walks to the CHOICE that "name < Type" selects from, within kMaxChain steps. On the way it
// strips tags, replaces bound dummies by their arguments and enters referenced type assignments,
// opening new bindings for parameterised templates. A non-CHOICE builtin, a class field, a nested
// selection or an argument with no type ends the walk with false. COMPONENTS OF entries are never
// matched.
bool Resolver::SelectAlternative(const TypeNode& node, const Context& context, const TypeNode** alternative,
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

// Follows the same two phases as AssignedType, keyed by the bindings key instead of the
// assignment. m_instancePending returns null for an instance reached again while its own head is
// being computed.
const Type* Resolver::Instance(const Assignment& templ, const ModuleInfo& module, const TypeNode& node,
                               const Context& context) {
  auto bindings = MakeBindings(templ, node, context);
  auto found = m_instances.find(bindings->key);
  if (found != m_instances.end()) return found->second;
  // An instance whose arguments hold instances, ever deeper, stops growing here.
  if (m_instances.size() >= kMaxInstances || bindings->key.size() > kMaxInstanceKey) {
    // A single "instances" key means this warning is given once per Resolver, however many
    // instances are refused.
    if (m_warned.insert("instances").second) {
      AddWarning(FindingKind::Unsupported, At(*context.module, node.place),
                 "parameterised types instantiated too often or nested too deep; left unresolved");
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

// Keeps at most one pending fill per Type and queues the Type in FIFO order.
void Resolver::Defer(const Type* type, std::function<void()> fill) {
  m_pendingFills.emplace(type, std::move(fill));
  m_queue.push_back(type);
}

// Returns true when no fill is pending, whether it already ran or was never deferred. The entry is
// erased before it runs, so a type reached again during its own fill counts as done while only
// partly filled. m_fillNowDepth caps the nesting at kMaxFillNow; false means the fill was not run.
bool Resolver::FillNow(const Type* type) {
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

// Fills may queue more Types, so the loop runs until the queue is empty. Entries already filled
// through FillNow do nothing here.
void Resolver::Drain() {
  while (!m_queue.empty()) {
    const Type* type = m_queue.front();
    m_queue.pop_front();
    FillNow(type);
  }
}

// Constraints pile up in order, separated by one space, e.g. "(1..10)" then "(SIZE(2))" give
// "(1..10) (SIZE(2))".
void Resolver::AppendConstraint(Type& type, const std::string& constraint) {
  if (constraint.empty()) return;
  if (!type.constraint.empty()) type.constraint += ' ';
  type.constraint += constraint;
}

// Used for notation written inline. The Type is neither memoized nor deferred; it is filled at
// once.
Type* Resolver::BuildType(const TypeNode& node, const Context& context) {
  Type* type = NewType();
  Head head = HeadOf(node, context);
  type->kind = head.kind;
  type->tags = std::move(head.tags);
  Fill(node, context, *type);
  return type;
}

// Only the first notation filled sets the position, so an assigned type keeps its assignment's
// place. A tagged form fills straight through to its inner notation, since its tags are already in
// the head.
void Resolver::Fill(const TypeNode& node, const Context& context, Type& type) {
  if (type.position.line == 0) type.position = At(*context.module, node.place);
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
        const SourcePosition where = At(*context.module, node.place);
        if (m_warned.insert("sel:" + PositionText(where)).second) {
          AddWarning(FindingKind::UndefinedReference, where,
                     "no CHOICE alternative " + std::string(node.name) + " to select");
        }
        type.referenced = Unresolved();
        return;
      }
      // The alternative's notation fills this same Type. The selecting type stays the owner, so
      // self-references still go unrecorded.
      alternativeContext.owner = context.owner;
      Fill(*alternative, alternativeContext, type);
      return;
    }
    case TypeForm::Builtin:
      break;
  }
  // Only builtin notation reaches here; the reference and class-field paths add their own
  // constraints.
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
      type.openTypeText = node.definedBy.empty() ? "ANY" : "ANY DEFINED BY " + std::string(node.definedBy);
      // Each ANY DEFINED BY gets its own table, owned by m_tables, holding the path of the field
      // it depends on.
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

// A bound dummy gets a fresh Type built from the argument, in the argument's context but with this
// type's owner, and shows the argument's name. Any other reference points at the shared target and
// records the referral.
void Resolver::FillReference(const TypeNode& node, const Context& context, Type& type) {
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

// With no class found, the Type points at the placeholder and is named "Class.field". An open
// field records its text and resolves the table's object set name. A fixed-type field fills this
// same Type from the field's notation, in the class's module.
void Resolver::FillClassField(const TypeNode& node, const Context& context, Type& type) {
  AppendConstraint(type, node.constraint);
  const ModuleInfo* classModule = nullptr;
  const SourcePosition where = At(*context.module, node.place);
  const ClassNode* classNode = FindClass(*context.module, node.name, where, &classModule);
  if (classNode == nullptr) {
    type.referenced = Unresolved();
    type.referenceName = std::string(node.name) + "." + std::string(node.fieldName);
    return;
  }
  const syntax::ClassField* field = FindField(*classNode, node.fieldName);
  const ModuleInfo* module = classModule != nullptr ? classModule : context.module;
  if (IsOpenField(node, field, *module)) {
    type.openTypeText = std::string(node.name) + "." + std::string(node.fieldName);
    if (!node.tableSet.empty()) ResolveObjectSetName(node.tableSet, context, where);
    return;
  }
  Fill(*field->type, Context{module, nullptr, context.owner, context.fromObject}, type);
}

// Two passes. The first collects every value written as a number. The second gives a number to
// each item without one, or whose value fails to evaluate, which also warns. Root items take the
// smallest unused number from the counter, and extension items take highest + 1. Example {a, b(0),
// c}: a skips 0 and gets 1, b gets 0, c gets 2; an extension item d after them would get 3.
void Resolver::FillNamedNumbers(const TypeNode& node, const Context& context, Type& type) {
  std::set<std::int64_t> used;
  for (const syntax::NamedNumberNode& named : node.namedNumbers) {
    if (named.value.empty()) continue;
    if (auto value = EvalIntegerText(named.value, *context.module)) used.insert(*value);
  }
  std::int64_t next = 0;
  std::int64_t highest = -1;
  for (std::size_t i = 0; i < node.namedNumbers.size(); ++i) {
    const syntax::NamedNumberNode& named = node.namedNumbers[i];
    NamedNumber out{std::string(named.name), 0, named.isExtension};
    std::optional<std::int64_t> value;
    if (!named.value.empty()) value = EvalIntegerText(named.value, *context.module);
    if (!value) {
      if (!named.value.empty()) {
        AddWarning(FindingKind::Unsupported, At(*context.module, node.place),
                   "value of " + std::string(named.name) + " is not a number");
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
    // extensionIndex is the item position where the extension marker stands; a marker after the
    // last item gives the item count.
    if (node.extensionAt >= 0 && static_cast<std::size_t>(node.extensionAt) == i) type.extensionIndex = i;
    type.namedNumbers.push_back(std::move(out));
  }
  if (node.extensionAt >= 0 && !type.extensionIndex) type.extensionIndex = node.namedNumbers.size();
  // EXTENSIBILITY IMPLIED makes ENUMERATED extensible; INTEGER and BIT STRING only when written
  // so.
  type.extensible =
      node.extensible || (node.kind == TypeKind::Enumerated && context.module->node->header.extensibilityImplied);
}

// Automatic tagging applies only under an AUTOMATIC module default and when no own component is
// written with a tag. extensionIndex counts output components, after COMPONENTS OF has been
// expanded. Every component, extensions included, is numbered by its output position.
void Resolver::FillComponents(const TypeNode& node, const Context& context, Type& type) {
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
        // A Type brought by COMPONENTS OF may be shared with the source type, so a copy gets the
        // tag instead.
        tagged = NewType();
        *tagged = *type.components[i].type;
      }
      const bool isExplicit =
          (tagged->kind == TypeKind::Choice || tagged->kind == TypeKind::Open) && tagged->tags.empty();
      Tag tag{TagClass::Context, static_cast<std::uint32_t>(i)};
      if (isExplicit || tagged->tags.empty()) {
        tagged->tags.insert(tagged->tags.begin(), tag);
      } else {
        tagged->tags.front() = tag;
      }
      type.components[i].type = tagged;
    }
  }
  // Tables are attached only to components built here, using their own notation. Entries copied by
  // COMPONENTS OF are skipped.
  for (std::size_t i = 0; i < type.components.size(); ++i) {
    if (own[i] != nullptr) AttachTable(*sources[i], node, *own[i], context);
  }
}

// Only the component's outer notation is checked: a reference to a tagged type still allows
// automatic tagging. COMPONENTS OF entries are ignored.
bool Resolver::AutomaticTaggingApplies(const TypeNode& node) {
  for (const ComponentNode& component : node.components) {
    if (!component.componentsOf && component.type->form == TypeForm::Tagged) return false;
  }
  return true;
}

// The referenced type may still wait in the queue, so each Type along the reference chain is
// filled now. If the final type cannot be filled under the FillNow cap, a warning is given and the
// components are left out. Otherwise they are copied as values, and their types remain shared
// pointers.
void Resolver::AddComponentsOf(const ComponentNode& component, const Context& context, Type& type,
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
    AddWarning(FindingKind::Unsupported, At(*context.module, component.place),
               "COMPONENTS OF nested too deep; left out");
    return;
  }
  for (const Component& inner : resolved->components) {
    type.components.push_back(inner);
    sources.push_back(nullptr);
    own.push_back(nullptr);
  }
}

// Findings are kept in the order they are reported.
void Resolver::AddWarning(FindingKind kind, const SourcePosition& where, std::string message) {
  m_findings.push_back({Severity::Warning, kind, where.file, where.line, where.column, std::move(message)});
}

// Errors are stored in the same list as warnings and differ only in severity.
void Resolver::AddError(FindingKind kind, const SourcePosition& where, std::string message) {
  m_findings.push_back({Severity::Error, kind, where.file, where.line, where.column, std::move(message)});
}

}  // namespace asn1::resolve
