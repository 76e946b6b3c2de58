/*
 * Runs the resolver over the parsed files and moves its results into a new ModuleSet, reaching the
 * set's private members as its friend. The OID index is built afterwards from the final vector;
 * emplace ignores a dotted form that is already present, so FindOid returns the first value in
 * module order.
 */
#include "asn1/module_set_builder.h"

#include "asn1/resolver.h"

namespace asn1 {

ModuleSet ModuleSetBuilder::Build(std::vector<syntax::ParsedFile> files, std::vector<Finding> findings,
                                  const ReaderLimits& limits) {
  ModuleSet set;
  resolve::Resolver resolver(files, findings, limits);
  resolver.Run();
  set.m_modules = resolver.TakeModules();
  set.m_candidates = resolver.Candidates();
  set.m_types = std::move(resolver.m_types);
  set.m_tables = std::move(resolver.m_tables);
  set.m_oidValues = std::move(resolver.m_oidValues);
  set.m_integers = std::move(resolver.m_integers);
  set.m_typesByName = std::move(resolver.m_typesByName);
  for (std::size_t i = 0; i < set.m_oidValues.size(); ++i) set.m_oidsByDotted.emplace(set.m_oidValues[i].dotted, i);
  // The findings are moved into the set only after the resolver has run, so whatever resolving
  // added is kept after the reading and parsing findings.
  set.m_findings = std::move(findings);
  return set;
}

}  // namespace asn1
