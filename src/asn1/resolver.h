#pragma once

#include "asn1/module_set.h"
#include "asn1/reader_limits.h"
#include "asn1/syntax.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The resolver behind ModuleSetBuilder: imports across the set, type references,
// parameterised instances, tagging, values, and the object sets of open types.
// resolver.cpp holds modules, lookup, heads and types; resolver_values.cpp the value
// assignments; resolver_objects.cpp classes, object sets and open-type tables.
namespace asn1::resolve {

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
inline constexpr int kMaxChain = 400;
// Parameterised types instantiated with ever new arguments stop here.
inline constexpr std::size_t kMaxInstances = 20000;
inline constexpr std::size_t kMaxInstanceKey = 4096;
// COMPONENTS OF fills the type it copies from at once; chains of them stop here.
inline constexpr int kMaxFillNow = 64;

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

struct WrittenObject {
  const std::vector<Token>* tokens = nullptr;
  const ModuleInfo* module = nullptr;
};

SourcePosition At(const ModuleInfo& module, const syntax::Place& place);

std::string PositionText(const SourcePosition& position);

std::string Dotted(const std::vector<std::uint64_t>& arcs);

bool IsAllCaps(std::string_view name);

class Resolver {
 public:
  Resolver(std::vector<syntax::ParsedFile>& files, std::vector<Finding>& findings, const ReaderLimits& limits)
      : m_files(files), m_findings(findings), m_limits(limits) {}
  // Resolves the whole set; what goes wrong is added to the findings.
  void Run();
  // The modules' headers with their OIDs in dotted form and their types.
  std::vector<Module> TakeModules();
  // The module types no other type refers to.
  std::vector<const Type*> Candidates() const;

  // What the module set takes over once Run is done.
  std::vector<std::unique_ptr<Type>> m_types;
  std::vector<std::unique_ptr<OpenTypeTable>> m_tables;
  std::vector<OidValue> m_oidValues;
  std::map<std::string, std::int64_t, std::less<>> m_integers;
  std::map<std::string, const Type*, std::less<>> m_typesByName;

 private:
  // ---- modules and imports ----
  void RegisterModules();
  void ResolveImports();

  // ---- name lookup ----
  const Assignment* FindExported(const ModuleInfo& module, std::string_view name, int depth, const ModuleInfo** owner,
                                 bool* missing);
  // Finds what `name` names in `module`: its own assignment, an imported one, or one of
  // another module of the set (warned: used without IMPORTS).
  Found Lookup(const ModuleInfo& module, std::string_view name, const SourcePosition& where, bool warn = true);
  Found LookupQualified(const ModuleInfo& module, const TypeNode& node);
  const Binding* BindingOf(const Context& context, std::string_view name) const;

  // ---- values ----
  std::optional<std::int64_t> EvalInteger(const std::vector<Token>& tokens, const ModuleInfo& module, int depth);
  std::optional<std::int64_t> EvalIntegerText(std::string_view text, const ModuleInfo& module);
  static std::optional<std::uint64_t> WellKnownArc(std::size_t position, std::string_view name,
                                                   const std::vector<std::uint64_t>& arcs);
  // An OBJECT IDENTIFIER value: "{ iso(1) member-body(2) 840 }", "{ id-pkix 1 }", "id-ce".
  std::optional<std::vector<std::uint64_t>> EvalOid(const std::vector<Token>& tokens, const ModuleInfo& module,
                                                    int depth);
  std::optional<std::vector<std::uint64_t>> EvalOidReference(const Token& token, const ModuleInfo& module, int depth);
  void CollectValues(const ModuleInfo& module);
  TypeKind GovernorKind(const TypeNode& governor, const ModuleInfo& module);

  // ---- classes ----
  bool IsClassName(const ModuleInfo& module, std::string_view name, int depth);
  // The class named `name` in `module`, following aliases ("OPERATION ::= OTHER").
  const ClassNode* FindClass(const ModuleInfo& module, std::string_view name, const SourcePosition& where,
                             const ModuleInfo** classModule, int depth = 0);
  const ClassNode& TypeIdentifier();
  // A type field, an object field or a field of a field: the data names the type.
  bool IsOpenField(const TypeNode& node, const syntax::ClassField* field, const ModuleInfo& classModule);
  static const syntax::ClassField* FindField(const ClassNode& node, std::string_view name);

  // ---- heads: kind and tags ----
  Head HeadOf(const TypeNode& node, const Context& context);
  Head HeadOfInner(const TypeNode& node, const Context& context);
  std::uint32_t TagNumber(const TypeNode& node, const ModuleInfo& module);

  // ---- types ----
  Type* NewType();
  const Type* Unresolved();
  void BuildModuleTypes(const ModuleInfo& module);
  bool IsClassAlias(const Assignment& assignment, const ModuleInfo& module);
  bool IsGovernorClass(const TypeNode& governor, const ModuleInfo& module);
  // The Type of an assignment: created with its head at once, its structure filled later
  // (from the work queue), so that chains of references do not deepen the stack.
  const Type* AssignedType(const Assignment& assignment, const ModuleInfo& module);
  // The type a reference names (an assigned type or an instance of a parameterised one);
  // null when it names none. `reportReferral` marks the target as used by another type.
  const Type* ReferenceTarget(const TypeNode& node, const Context& context, bool reportReferral);
  std::string ArgumentKey(const ActualParameter& actual, const Context& context, int depth);
  std::shared_ptr<Bindings> MakeBindings(const Assignment& templ, const TypeNode& node, const Context& context);
  // The alternative "identifier < Type" selects, and the context to read it in.
  bool SelectAlternative(const TypeNode& node, const Context& context, const TypeNode** alternative,
                         Context* alternativeContext);
  const Type* Instance(const Assignment& templ, const ModuleInfo& module, const TypeNode& node, const Context& context);
  void Defer(const Type* type, std::function<void()> fill);
  // Fills `type` now if it waits in the queue; false when it is being filled already
  // (COMPONENTS OF itself) or the nesting is too deep.
  bool FillNow(const Type* type);
  void Drain();
  static void AppendConstraint(Type& type, const std::string& constraint);
  // A Type for a type written in place (a component's type, an element type).
  Type* BuildType(const TypeNode& node, const Context& context);
  // Everything but kind and tags, which the caller has set.
  void Fill(const TypeNode& node, const Context& context, Type& type);
  void FillReference(const TypeNode& node, const Context& context, Type& type);
  void FillClassField(const TypeNode& node, const Context& context, Type& type);
  void FillNamedNumbers(const TypeNode& node, const Context& context, Type& type);
  void FillComponents(const TypeNode& node, const Context& context, Type& type);
  static bool AutomaticTaggingApplies(const TypeNode& node);
  void AddComponentsOf(const ComponentNode& component, const Context& context, Type& type,
                       std::vector<const TypeNode*>& sources, std::vector<Type*>& own);

  // ---- open types and object sets ----
  // The related component's class field: "&id" of "id OPERATION.&id({Set})".
  static std::string KeyField(const TypeNode& sequence, const std::string& path);
  // An open-type component, or the open element of a SEQUENCE OF / SET OF component
  // ("values SET OF ATTRIBUTE.&Type({Set}{@type})"), gets the table its constraint names.
  void AttachTable(const TypeNode& source, const TypeNode& sequence, Type& componentType, const Context& context);
  // The assignment an object set name stands for, through the instance's parameters.
  bool ResolveObjectSetName(std::string_view name, const Context& context, const SourcePosition& where,
                            const Assignment** assignment = nullptr, const ModuleInfo** module = nullptr,
                            Context* bound = nullptr);
  void CollectSetObjects(std::string_view name, const Context& context, const SourcePosition& where,
                         std::vector<WrittenObject>& objects);
  void CollectObjects(const Assignment& assignment, const ModuleInfo& module, std::vector<WrittenObject>& objects,
                      std::set<const Assignment*>& seen, int depth);
  // The settings of an object, by field name: "{ &id x, &Type T }" or the class's WITH SYNTAX.
  std::map<std::string, std::vector<Token>, std::less<>> ObjectFields(const std::vector<Token>& object,
                                                                      const ClassNode& classNode);
  // An object's key as OpenTypeTable::Entry::key: dotted OID or decimal integer.
  std::optional<std::string> ObjectKey(std::vector<Token> tokens, const ModuleInfo& module);
  void AddEntry(const WrittenObject& object, const ClassNode& classNode, const std::string& keyField,
                std::string_view typeField, OpenTypeTable& table);
  // Names used in information objects and object sets (error and operation names in
  // their settings) must exist somewhere in the set.
  void CheckObjectReferences(const ModuleInfo& module);
  static bool IsBuiltinWord(std::string_view word);

  // ---- findings ----
  void AddWarning(FindingKind kind, const SourcePosition& where, std::string message);
  void AddError(FindingKind kind, const SourcePosition& where, std::string message);

  std::vector<syntax::ParsedFile>& m_files;
  std::vector<Finding>& m_findings;
  const ReaderLimits& m_limits;
  std::vector<ModuleInfo> m_modules;
  std::unordered_map<std::string, std::size_t> m_moduleByName;
  std::set<std::string> m_warned;
  std::unordered_map<const Assignment*, Type*> m_assigned;
  std::set<const Assignment*> m_headPending;
  // The assignments that are types of their module (not classes, object sets, values),
  // as opposed to those a wrong reference made a Type of.
  std::set<const Assignment*> m_registered;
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

}  // namespace asn1::resolve
