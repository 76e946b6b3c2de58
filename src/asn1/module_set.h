#pragma once

#include "asn1/finding.h"
#include "asn1/module.h"
#include "asn1/type.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace asn1 {

// A named OBJECT IDENTIFIER value of the set ("id-ce-subjectKeyIdentifier").
struct OidValue {
  std::string name;
  std::string module;
  // Dotted form ("2.5.29.14").
  std::string dotted;
};

// A loaded set of modules with every type reference resolved. Owns all its types;
// the pointers it hands out stay valid as long as the set lives (also after a move).
class ModuleSet {
 public:
  ModuleSet();
  ~ModuleSet();
  ModuleSet(ModuleSet&&) noexcept;
  ModuleSet& operator=(ModuleSet&&) noexcept;
  ModuleSet(const ModuleSet&) = delete;
  ModuleSet& operator=(const ModuleSet&) = delete;

  // The modules in the order they were read.
  const std::vector<Module>& Modules() const { return m_modules; }

  // What the reader reported, in the order of the files.
  const std::vector<Finding>& Findings() const { return m_findings; }
  // True when any finding is an error.
  bool HasErrors() const;

  // The assigned type "Name" or "Module.Name"; for a bare name defined in several
  // modules, the one of the module read first. Null when there is none.
  const Type* FindType(std::string_view name) const;

  // The assigned types that no other type of the set refers to, in module order: the
  // types a PDU may be of. Parameterised types (templates) are left out.
  const std::vector<const Type*>& CandidateTopLevelTypes() const { return m_candidates; }

  // Every OBJECT IDENTIFIER value assignment of the set, in module order.
  const std::vector<OidValue>& OidValues() const { return m_oidValues; }
  // The name of the value assignment of this OID (dotted form), or null. With several
  // names, the first in module order.
  const OidValue* FindOid(std::string_view dotted) const;

  // An INTEGER value assignment ("ub-name" or "Module.ub-name"), or null.
  const std::int64_t* FindInteger(std::string_view name) const;

 private:
  friend class ModuleSetBuilder;

  std::vector<Module> m_modules;
  std::vector<Finding> m_findings;
  std::vector<std::unique_ptr<Type>> m_types;
  std::vector<std::unique_ptr<OpenTypeTable>> m_tables;
  std::vector<const Type*> m_candidates;
  std::vector<OidValue> m_oidValues;
  std::map<std::string, const Type*, std::less<>> m_typesByName;
  std::map<std::string, std::size_t, std::less<>> m_oidsByDotted;
  std::map<std::string, std::int64_t, std::less<>> m_integers;
};

}  // namespace asn1
