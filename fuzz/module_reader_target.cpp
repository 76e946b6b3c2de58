/*
 * Fuzz target that cuts the input at its first NUL into one or two module sources, reads them as
 * one set, and checks the result for consistency. Each finding's file, line, column and text are
 * checked against the sources, and each OID value must be found again by FindOid. CheckTypes then
 * walks every type reachable from the modules' types depth first, visiting each once. Finally the
 * same sources are read a second time, and the findings and the count of candidate top-level types
 * must match the first read.
 */
#include "fuzz/module_reader_target.h"

#include "fuzz/fuzz_check.h"

#include "asn1/module_reader.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace fuzz {
namespace {

// The count is newlines plus one, so an empty text has one line and a trailing newline adds an
// empty last line; for example "a\nb\n" gives 3. This is the highest line a finding may name.
int LineCount(std::string_view text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

// Every type reachable from the set's assigned types is well formed: structure on
// the resolved type only, non-null links, indices in range, tags for every kind that
// has a tag of its own.
void CheckTypes(const asn1::ModuleSet& set) {
  // seen keeps the walk finite when types are shared or form cycles: a type reached again through
  // another link is skipped at the insert.
  std::set<const asn1::Type*> seen;
  std::vector<const asn1::Type*> stack;
  for (const asn1::Module& module : set.Modules()) {
    for (const asn1::Type* type : module.types) {
      FUZZ_REQUIRE(type != nullptr);
      FUZZ_REQUIRE(type->module == module.name);
      // The lookup by qualified name, module name plus "." plus type name, must return the very
      // same object, not just an equal one.
      const asn1::Type* found = set.FindType(module.name + "." + type->name);
      FUZZ_REQUIRE(found == type);
      stack.push_back(type);
    }
  }
  // Candidates are only checked for null; they are not pushed onto the walk.
  for (const asn1::Type* candidate : set.CandidateTopLevelTypes()) FUZZ_REQUIRE(candidate != nullptr);
  while (!stack.empty()) {
    const asn1::Type* type = stack.back();
    stack.pop_back();
    if (!seen.insert(type).second) continue;
    const asn1::Type* resolved = type->Resolved();
    FUZZ_REQUIRE(resolved != nullptr);
    // A reference carries no structure of its own; components, element and named numbers belong to
    // the referenced type, which is walked in turn.
    if (type->referenced != nullptr) {
      FUZZ_REQUIRE(type->components.empty() && type->element == nullptr && type->namedNumbers.empty());
      stack.push_back(type->referenced);
    }
    // Only kinds for which UniversalTagNumber gives a number must carry tags; other kinds may have
    // none.
    const bool ownTag = asn1::UniversalTagNumber(type->kind).has_value();
    if (ownTag) FUZZ_REQUIRE(!type->tags.empty());
    for (const asn1::Component& component : type->components) {
      FUZZ_REQUIRE(component.type != nullptr);
      FUZZ_REQUIRE(!component.identifier.empty());
      stack.push_back(component.type);
    }
    // The extension index counts named numbers for ENUMERATED and components otherwise, and may
    // equal the count, for example 3 with three components, marking the end.
    if (type->extensionIndex) {
      const std::size_t count =
          type->kind == asn1::TypeKind::Enumerated ? type->namedNumbers.size() : type->components.size();
      FUZZ_REQUIRE(*type->extensionIndex <= count);
      FUZZ_REQUIRE(type->extensible);
    }
    if (type->element != nullptr) stack.push_back(type->element);
    if (type->openTable != nullptr) {
      for (const auto& entry : type->openTable->entries) {
        FUZZ_REQUIRE(entry.type != nullptr);
        FUZZ_REQUIRE(type->openTable->Find(entry.key) != nullptr);
        stack.push_back(entry.type);
      }
    }
    (void)type->DisplayName();
  }
}

}  // namespace

void RunModuleReaderTarget(std::string_view input) {
  // With no NUL, cut is npos, substr(0, npos) takes the whole input and only a.asn exists. The NUL
  // itself goes to neither file, so "A\0B" gives "A" and "B".
  const std::size_t cut = input.find('\0');
  std::vector<asn1::ModuleSource> sources{{"a.asn", std::string(input.substr(0, cut))}};
  if (cut != std::string_view::npos) sources.push_back({"b.asn", std::string(input.substr(cut + 1))});

  const asn1::ModuleSet set = asn1::ReadModuleSources(sources);
  for (const asn1::Finding& finding : set.Findings()) {
    // A finding must name one of the sources, so its line can be bounded by that file's text.
    const auto source = std::find_if(sources.begin(), sources.end(),
                                     [&](const asn1::ModuleSource& s) { return s.fileName == finding.file; });
    FUZZ_REQUIRE(source != sources.end());
    FUZZ_REQUIRE(finding.line >= 1 && finding.line <= LineCount(source->text));
    FUZZ_REQUIRE(finding.column >= 1);
    FUZZ_REQUIRE(!finding.message.empty());
    FUZZ_REQUIRE(asn1::FindingText(finding).starts_with(finding.file + ":"));
  }
  for (const asn1::OidValue& oid : set.OidValues()) FUZZ_REQUIRE(set.FindOid(oid.dotted) != nullptr);
  CheckTypes(set);

  // Reading is deterministic: the same text gives the same findings.
  const asn1::ModuleSet again = asn1::ReadModuleSources(sources);
  FUZZ_REQUIRE(again.Findings().size() == set.Findings().size());
  for (std::size_t i = 0; i < set.Findings().size(); ++i) {
    FUZZ_REQUIRE(asn1::FindingText(again.Findings()[i]) == asn1::FindingText(set.Findings()[i]));
  }
  // Only the count is compared, because the two sets hold different type objects.
  FUZZ_REQUIRE(again.CandidateTopLevelTypes().size() == set.CandidateTopLevelTypes().size());
}

}  // namespace fuzz
