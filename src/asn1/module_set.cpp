#include "asn1/module_set.h"

namespace asn1 {

// The special members are defined here rather than in the header; moving keeps every handed-out
// pointer valid because the owning vectors move their heap storage along.
ModuleSet::ModuleSet() = default;
ModuleSet::~ModuleSet() = default;
ModuleSet::ModuleSet(ModuleSet&&) noexcept = default;
ModuleSet& ModuleSet::operator=(ModuleSet&&) noexcept = default;

// Scans every finding, so the cost grows with the number of findings.
bool ModuleSet::HasErrors() const {
  for (const Finding& finding : m_findings) {
    if (finding.severity == Severity::Error) return true;
  }
  return false;
}

const Type* ModuleSet::FindType(std::string_view name) const {
  auto found = m_typesByName.find(name);
  return found == m_typesByName.end() ? nullptr : found->second;
}

const OidValue* ModuleSet::FindOid(std::string_view dotted) const {
  auto found = m_oidsByDotted.find(dotted);
  // The map stores an index into m_oidValues, not a pointer; the vector is never changed after
  // Build, so the address returned stays stable for the set's life.
  return found == m_oidsByDotted.end() ? nullptr : &m_oidValues[found->second];
}

const std::int64_t* ModuleSet::FindInteger(std::string_view name) const {
  auto found = m_integers.find(name);
  return found == m_integers.end() ? nullptr : &found->second;
}

}  // namespace asn1
