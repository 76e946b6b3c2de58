// Every module set of the test data loads without an error; what its modules get wrong
// comes out as the warnings the collection's check list names, and the top-level types
// the collection lists resolve all the way down.
#include "asn1/module_reader.h"
#include "asn1/type_walk.h"
#include "support/param_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using asn1::FindingKind;

struct SetRow {
  const char* note;
  const char* folder;
  // Every kind of finding the set must give, and no other.
  std::set<FindingKind> kinds;
  // Top-level types whose every reachable type resolves.
  std::vector<const char*> resolved;
  // Names that must be reported as defined nowhere (in the message text).
  std::vector<const char*> undefined;
  // Paths to types that depend on a missing one and stay unresolved.
  std::vector<const char*> unresolved = {};
};

std::ostream& operator<<(std::ostream& out, const SetRow& row) {
  return out << row.note;
}

class ModuleSetTest : public testing::TestWithParam<SetRow> {};

TEST_P(ModuleSetTest, LoadsWithTheExpectedWarnings) {
  const SetRow& row = GetParam();
  const asn1::ModuleSet set = asn1::ReadModuleFiles({std::string(ASN1_DATA_DIR) + "/modules/" + row.folder});

  std::set<FindingKind> kinds;
  std::string all;
  for (const asn1::Finding& finding : set.Findings()) {
    kinds.insert(finding.kind);
    all += asn1::FindingText(finding) + "\n";
    EXPECT_EQ(finding.severity, asn1::Severity::Warning) << asn1::FindingText(finding);
    EXPECT_GT(finding.line, 0) << asn1::FindingText(finding);
  }
  EXPECT_FALSE(set.HasErrors());
  EXPECT_EQ(kinds, row.kinds) << all;
  EXPECT_FALSE(set.Modules().empty());

  for (const char* name : row.resolved) {
    const asn1::Type* type = set.FindType(name);
    ASSERT_NE(type, nullptr) << name;
    for (const asn1::Type* reached : asn1test::Reachable(*type)) {
      EXPECT_NE(reached->kind, asn1::TypeKind::Unresolved)
          << name << " reaches an unresolved type at " << reached->position.file << ":" << reached->position.line
          << " (" << reached->DisplayName() << ")";
    }
  }
  for (const char* path : row.unresolved) {
    const asn1::Type* type = asn1test::Walk(set, path);
    ASSERT_NE(type, nullptr) << path;
    EXPECT_EQ(type->kind, asn1::TypeKind::Unresolved) << path;
  }
  for (const char* name : row.undefined) {
    EXPECT_NE(all.find(std::string(name) + " (used in"), std::string::npos) << name << "\n" << all;
  }
}

// Expected kinds: UNSATISFIED lines of the check list are missing modules, OID-MISMATCH
// lines import OID mismatches, its possibly-undefined names (less the parameter names it
// calls false positives) undefined references, its not-imported-but-defined-elsewhere
// names implicit imports. Where a row has more, its note says what the module text shows
// (cms and pkix-ext: PolicyID and ALGORITHM are commented out where they are imported from,
// and an object of SelectedAttributeTypes holds prose with unpaired parentheses).
INSTANTIATE_TEST_SUITE_P(
    Sets, ModuleSetTest,
    testing::Values(
        SetRow{"pkix certificates", "pkix", {}, {"Certificate", "CertificateList"}, {}},
        SetRow{"ldap", "ldap", {}, {"LDAPMessage"}, {}},
        SetRow{"ldap as wireshark keeps it", "ldap-wireshark", {}, {"LDAPMessage"}, {}},
        SetRow{"cms over x500 modules, PolicyID and Rec undefined",
               "cms",
               {FindingKind::MissingModule, FindingKind::ImportOidMismatch, FindingKind::UndefinedReference,
                FindingKind::ImplicitImport, FindingKind::MissingImport, FindingKind::Unsupported},
               {"ContentInfo"},
               {"Rec", "PolicyID"},
               {"CertificateExtensions.GeneralName/x400Address"}},
        SetRow{"pkix ext ocsp and pkcs10, GeneralName imported from the wrong module",
               "pkix-ext",
               {FindingKind::MissingModule, FindingKind::ImportOidMismatch, FindingKind::UndefinedReference,
                FindingKind::ImplicitImport, FindingKind::MissingImport, FindingKind::Unsupported},
               {"OCSPRequest", "OCSPResponse"},
               {"Rec", "ALGORITHM"}},
        SetRow{"pkcs8", "pkcs8", {}, {"PrivateKeyInfo", "OneAsymmetricKey", "EncryptedPrivateKeyInfo"}, {}},
        SetRow{"snmp with ValueType undefined",
               "snmp",
               {FindingKind::UndefinedReference},
               {"UsmSecurityParameters", "HeaderData"},
               {"ValueType"},
               {"VarBind/valueType", "SNMPv3Message/msgData/plaintext/data/get-request/variable-bindings/*/valueType"}},
        SetRow{"kerberos across files without imports",
               "kerberos",
               {FindingKind::ImplicitImport},
               {"AS-REQ", "AS-REP", "TGS-REQ", "AP-REQ", "KRB-ERROR"},
               {}},
        SetRow{"gprscdr charging records",
               "gprscdr",
               {FindingKind::MissingModule, FindingKind::ImportOidMismatch, FindingKind::ImplicitImport,
                FindingKind::UndefinedReference},
               {"GPRSRecord"},
               {"ManagementExtensionSet"}},
        SetRow{"camel",
               "camel",
               {FindingKind::MissingModule, FindingKind::ImportOidMismatch, FindingKind::ImplicitImport,
                FindingKind::UndefinedReference},
               {},
               {"SystemFailure", "TaskRefused", "UnexpectedComponentSequence", "UnexpectedDataValue",
                "UnexpectedParameter"}},
        SetRow{"gsm map",
               "gsm_map",
               {FindingKind::ImportOidMismatch, FindingKind::ImplicitImport, FindingKind::UndefinedReference},
               {"MAP-DialoguePDU"},
               {"UnexpectedDataValue", "UnknownSubscriber", "UnidentifiedSubscriber"}},
        SetRow{"tcap parameterised", "tcap", {}, {"DialoguePDU"}, {}},
        SetRow{"tcap as wireshark keeps it", "tcap-wireshark", {}, {"TCMessage", "DialoguePDU"}, {}},
        SetRow{"hi2operations, a domain id value used without imports",
               "hi2operations",
               {FindingKind::ImportOidMismatch, FindingKind::ImplicitImport},
               {"IRIsContent"},
               {}},
        SetRow{"s1ap grammar", "s1ap", {FindingKind::ImplicitImport}, {"S1AP-PDU"}, {}}),
    testsupport::NoteName());

// The imports of the check list: the modules no file provides (its UNSATISFIED lines)
// and how many imports give another OID than the module's own (its OID-MISMATCH lines).
struct ImportRow {
  const char* note;
  const char* folder;
  std::set<std::string> missingModules;
  int oidMismatches;
};

std::ostream& operator<<(std::ostream& out, const ImportRow& row) {
  return out << row.note;
}

class ModuleSetImportTest : public testing::TestWithParam<ImportRow> {};

TEST_P(ModuleSetImportTest, NamesTheImportsOfTheCheckList) {
  const ImportRow& row = GetParam();
  const asn1::ModuleSet set = asn1::ReadModuleFiles({std::string(ASN1_DATA_DIR) + "/modules/" + row.folder});
  std::set<std::string> missing;
  int mismatches = 0;
  for (const asn1::Finding& finding : set.Findings()) {
    if (finding.kind == FindingKind::ImportOidMismatch) ++mismatches;
    if (finding.kind != FindingKind::MissingModule) continue;
    const std::string& text = finding.message;
    ASSERT_TRUE(text.starts_with("module ")) << text;
    missing.insert(text.substr(7, text.find(" (") - 7));
  }
  EXPECT_EQ(missing, row.missingModules);
  EXPECT_EQ(mismatches, row.oidMismatches);
}

const std::set<std::string> kX500Missing = {"BasicAccessControl", "DirectoryAbstractService", "MTSAbstractService",
                                            "UpperBounds", "UsefulDefinitions"};

INSTANTIATE_TEST_SUITE_P(
    Sets, ModuleSetImportTest,
    testing::Values(ImportRow{"camel",
                              "camel",
                              {"CAP-gprsSSF-gsmSCF-pkgs-contracts-acs", "CAP-gsmSCF-gsmSRF-pkgs-contracts-acs",
                               "CAP-gsmSSF-gsmSCF-pkgs-contracts-acs", "CAP-smsSSF-gsmSCF-pkgs-contracts-acs",
                               "CS1-DataTypes", "CS2-datatypes"},
                              13},
                    ImportRow{"cms", "cms", kX500Missing, 2}, ImportRow{"pkix ext", "pkix-ext", kX500Missing, 2},
                    ImportRow{"gprscdr", "gprscdr", {"InformationFramework"}, 16},
                    ImportRow{"gsm map", "gsm_map", {}, 23}, ImportRow{"hi2operations", "hi2operations", {}, 2},
                    ImportRow{"kerberos", "kerberos", {}, 0}, ImportRow{"ldap", "ldap", {}, 0},
                    ImportRow{"ldap wireshark", "ldap-wireshark", {}, 0}, ImportRow{"pkcs8", "pkcs8", {}, 0},
                    ImportRow{"pkix", "pkix", {}, 0}, ImportRow{"s1ap", "s1ap", {}, 0},
                    ImportRow{"snmp", "snmp", {}, 0}, ImportRow{"tcap", "tcap", {}, 0},
                    ImportRow{"tcap wireshark", "tcap-wireshark", {}, 0}),
    testsupport::NoteName());

}  // namespace
