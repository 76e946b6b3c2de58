// Tags as the encoding carries them, after the module's tag default, IMPLICIT and
// EXPLICIT, automatic tagging and tags carried through references.
#include "asn1/module_reader.h"
#include "asn1/type_walk.h"
#include "support/param_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One table case: a module built from tagDefault and body is read, path is walked to a type, and
// that type's tags and kind are compared with the expected tags and kind.
struct TagRow {
  // Names the case; operator<< prints it so a failure shows which row ran.
  const char* note;
  // Text placed between DEFINITIONS and ::= in the module header; empty leaves the module without
  // a tag default.
  const char* tagDefault;
  // Type and value assignments, one per line, placed between BEGIN and END.
  const char* body;
  // Path from a type to the type whose tags are checked ("S/a").
  const char* path;
  // Expected TagsText of the walked type: tags outermost first, blank-separated, empty for a type
  // with no tags of its own.
  const char* tags;
  // Expected kind of the walked type itself, compared without calling Resolved.
  asn1::TypeKind kind;
};

std::ostream& operator<<(std::ostream& out, const TagRow& row) {
  return out << row.note;
}

class TaggingTest : public testing::TestWithParam<TagRow> {};

// Reads the module, requires it to parse without findings, then walks the path and compares.
TEST_P(TaggingTest, GivesTheEncodedTags) {
  const TagRow& row = GetParam();
  const asn1::ModuleSet set = asn1::ReadModuleText(asn1test::ModuleText(row.tagDefault, row.body), "m.asn");
  // The streamed message is built only when the assertion fails, that is when Findings is not
  // empty, so front() has an element.
  ASSERT_TRUE(set.Findings().empty()) << asn1::FindingText(set.Findings().front());
  const asn1::Type* type = asn1test::Walk(set, row.path);
  ASSERT_NE(type, nullptr) << row.path;
  EXPECT_EQ(asn1test::TagsText(*type), row.tags);
  EXPECT_EQ(type->kind, row.kind);
}

using asn1::TypeKind;

// Each row pins one rule through its expected list. Under EXPLICIT, or with no default, [0]
// INTEGER keeps the universal tag inside the context tag, while IMPLICIT replaces it. A CHOICE has
// no tag of its own, so an implicit tag on it shows alone as a wrapper. In the two-reference row,
// U adds an explicit [1] over [APPLICATION 3], and [2] IMPLICIT U replaces that [1], giving [2]
// [APPLICATION 3]. Automatic tags count from zero by position, including components from
// COMPONENTS OF and those after the extension marker.
INSTANTIATE_TEST_SUITE_P(
    Table, TaggingTest,
    testing::Values(
        TagRow{"untagged integer", "", "S ::= SEQUENCE { a INTEGER }", "S/a", "[UNIVERSAL 2]", TypeKind::Integer},
        TagRow{"explicit by default", "EXPLICIT TAGS", "S ::= SEQUENCE { a [0] INTEGER }", "S/a", "[0] [UNIVERSAL 2]",
               TypeKind::Integer},
        TagRow{"no tag default means explicit", "", "S ::= SEQUENCE { a [0] INTEGER }", "S/a", "[0] [UNIVERSAL 2]",
               TypeKind::Integer},
        TagRow{"implicit by default", "IMPLICIT TAGS", "S ::= SEQUENCE { a [0] INTEGER }", "S/a", "[0]",
               TypeKind::Integer},
        TagRow{"IMPLICIT in an explicit module", "EXPLICIT TAGS", "S ::= SEQUENCE { a [0] IMPLICIT INTEGER }", "S/a",
               "[0]", TypeKind::Integer},
        TagRow{"EXPLICIT in an implicit module", "IMPLICIT TAGS", "S ::= SEQUENCE { a [0] EXPLICIT INTEGER }", "S/a",
               "[0] [UNIVERSAL 2]", TypeKind::Integer},
        TagRow{"application and private classes", "IMPLICIT TAGS",
               "S ::= SEQUENCE { a [APPLICATION 7] OCTET STRING, b [PRIVATE 300] NULL }", "S/b", "[PRIVATE 300]",
               TypeKind::Null},
        TagRow{"tag carried through a reference", "IMPLICIT TAGS",
               "T ::= [APPLICATION 3] INTEGER\nS ::= SEQUENCE { t T }", "S/t", "[APPLICATION 3]", TypeKind::Integer},
        TagRow{"implicit tag replaces the referenced tag", "IMPLICIT TAGS",
               "T ::= [APPLICATION 3] INTEGER\nS ::= SEQUENCE { t [5] T }", "S/t", "[5]", TypeKind::Integer},
        TagRow{"explicit tag wraps the referenced tag", "EXPLICIT TAGS",
               "T ::= [APPLICATION 3] INTEGER\nS ::= SEQUENCE { t [5] T }", "S/t", "[5] [APPLICATION 3] [UNIVERSAL 2]",
               TypeKind::Integer},
        TagRow{"tags through two references", "EXPLICIT TAGS",
               "T ::= [APPLICATION 3] IMPLICIT INTEGER\nU ::= [1] T\nS ::= SEQUENCE { u [2] IMPLICIT U }", "S/u",
               "[2] [APPLICATION 3]", TypeKind::Integer},
        TagRow{"untagged choice has no tag of its own", "IMPLICIT TAGS",
               "C ::= CHOICE { a INTEGER, b BOOLEAN }\nS ::= SEQUENCE { c C }", "S/c", "", TypeKind::Choice},
        TagRow{"implicit tag on a choice becomes explicit", "IMPLICIT TAGS",
               "C ::= CHOICE { a INTEGER, b BOOLEAN }\nS ::= SEQUENCE { c [1] IMPLICIT C }", "S/c", "[1]",
               TypeKind::Choice},
        TagRow{"implicit tag on a tagged choice replaces its tag", "IMPLICIT TAGS",
               "C ::= [1] CHOICE { a INTEGER, b BOOLEAN }\nS ::= SEQUENCE { c [2] C }", "S/c", "[2]", TypeKind::Choice},
        TagRow{"tag on an untagged choice stays a wrapper of its own", "IMPLICIT TAGS",
               "C ::= [1] CHOICE { a INTEGER, b BOOLEAN }", "C", "[1]", TypeKind::Choice},
        TagRow{"implicit tag on an open type becomes explicit", "IMPLICIT TAGS", "S ::= SEQUENCE { x [0] ANY }", "S/x",
               "[0]", TypeKind::Open},
        TagRow{"class type field is open and untagged", "",
               "S ::= SEQUENCE { id TYPE-IDENTIFIER.&id, v TYPE-IDENTIFIER.&Type }", "S/v", "", TypeKind::Open},
        TagRow{"class value field takes the field type", "",
               "S ::= SEQUENCE { id TYPE-IDENTIFIER.&id, v TYPE-IDENTIFIER.&Type }", "S/id", "[UNIVERSAL 6]",
               TypeKind::ObjectIdentifier},
        TagRow{"automatic tags number the components", "AUTOMATIC TAGS",
               "S ::= SEQUENCE { a INTEGER, b BOOLEAN, c OCTET STRING }", "S/c", "[2]", TypeKind::OctetString},
        TagRow{"automatic tag on a choice component is explicit", "AUTOMATIC TAGS",
               "C ::= CHOICE { x INTEGER, y NULL }\nS ::= SEQUENCE { a INTEGER, c C }", "S/c", "[1]", TypeKind::Choice},
        TagRow{"automatic tags inside the choice", "AUTOMATIC TAGS",
               "C ::= CHOICE { x INTEGER, y NULL }\nS ::= SEQUENCE { a INTEGER, c C }", "C/y", "[1]", TypeKind::Null},
        TagRow{"automatic tags replace a referenced tag", "AUTOMATIC TAGS",
               "T ::= [APPLICATION 9] INTEGER\nS ::= SEQUENCE { a BOOLEAN, t T }", "S/t", "[1]", TypeKind::Integer},
        TagRow{"no automatic tags when a component is tagged", "AUTOMATIC TAGS",
               "S ::= SEQUENCE { a [5] INTEGER, b BOOLEAN }", "S/b", "[UNIVERSAL 1]", TypeKind::Boolean},
        TagRow{"written tag in an automatic module is implicit", "AUTOMATIC TAGS",
               "S ::= SEQUENCE { a [5] INTEGER, b BOOLEAN }", "S/a", "[5]", TypeKind::Integer},
        TagRow{"automatic numbering goes on after the extension marker", "AUTOMATIC TAGS",
               "S ::= SEQUENCE { a INTEGER, ..., b BOOLEAN, [[ c NULL ]] }", "S/c", "[2]", TypeKind::Null},
        TagRow{"automatic tags count components of", "AUTOMATIC TAGS",
               "B ::= SEQUENCE { x INTEGER, y INTEGER }\nS ::= SEQUENCE { COMPONENTS OF B, z BOOLEAN }", "S/z", "[2]",
               TypeKind::Boolean},
        TagRow{"sequence of element", "IMPLICIT TAGS", "L ::= SEQUENCE OF [3] INTEGER", "L/*", "[3]",
               TypeKind::Integer},
        TagRow{"tagged sequence of", "IMPLICIT TAGS", "L ::= [APPLICATION 1] SEQUENCE OF INTEGER", "L",
               "[APPLICATION 1]", TypeKind::SequenceOf},
        TagRow{"tag number from an integer value", "IMPLICIT TAGS",
               "n INTEGER ::= 12\nS ::= SEQUENCE { a [n] INTEGER }", "S/a", "[12]", TypeKind::Integer},
        TagRow{"selection type takes the alternative", "IMPLICIT TAGS",
               "C ::= CHOICE { x [4] INTEGER, y NULL }\nS ::= SEQUENCE { a x < C }", "S/a", "[4]", TypeKind::Integer}),
    testsupport::NoteName());

}  // namespace

namespace {

// A case read from module files under ASN1_DATA_DIR; besides tags and kind, resolvedName is
// checked against the display name of the type reached through Resolved.
struct RealRow {
  const char* note;
  // Name appended to ASN1_DATA_DIR/modules/ and given to ReadModuleFiles as its only path.
  const char* set;
  // The first step may carry a module name, as in PKIX1Implicit88.GeneralName, and is passed to
  // FindType as written.
  const char* path;
  const char* tags;
  asn1::TypeKind kind;
  // The resolved type's display name ("Name", "INTEGER").
  const char* resolvedName;
};

std::ostream& operator<<(std::ostream& out, const RealRow& row) {
  return out << row.note;
}

class RealModuleTagTest : public testing::TestWithParam<RealRow> {};

// Unlike the text table, findings are not required to be empty here; only the walked type is
// checked.
TEST_P(RealModuleTagTest, GivesTheEncodedTags) {
  const RealRow& row = GetParam();
  const asn1::ModuleSet set = asn1::ReadModuleFiles({std::string(ASN1_DATA_DIR) + "/modules/" + row.set});
  const asn1::Type* type = asn1test::Walk(set, row.path);
  ASSERT_NE(type, nullptr) << row.path;
  EXPECT_EQ(asn1test::TagsText(*type), row.tags);
  EXPECT_EQ(type->kind, row.kind);
  // The certificate version row shows the split: its own kind is INTEGER while the resolved type
  // displays as Version.
  EXPECT_EQ(type->Resolved()->DisplayName(), row.resolvedName);
}

// The rows mix explicit wrappers over universal tags, such as [3] [UNIVERSAL 16] on the
// certificate extensions, with single implicit tags, such as [2] on dNSName and [20] on the SGSN
// PDP record, and an untagged CHOICE with an empty list.
INSTANTIATE_TEST_SUITE_P(
    Modules, RealModuleTagTest,
    testing::Values(RealRow{"certificate version explicit", "pkix", "Certificate/tbsCertificate/version",
                            "[0] [UNIVERSAL 2]", TypeKind::Integer, "Version"},
                    RealRow{"certificate subject untagged choice", "pkix", "Certificate/tbsCertificate/subject", "",
                            TypeKind::Choice, "Name"},
                    RealRow{"certificate extensions", "pkix", "Certificate/tbsCertificate/extensions",
                            "[3] [UNIVERSAL 16]", TypeKind::SequenceOf, "Extensions"},
                    RealRow{"general name in the implicit module", "pkix", "PKIX1Implicit88.GeneralName/dNSName", "[2]",
                            TypeKind::Ia5String, "IA5String"},
                    RealRow{"ldap bind request", "ldap", "LDAPMessage/protocolOp/bindRequest", "[APPLICATION 0]",
                            TypeKind::Sequence, "BindRequest"},
                    RealRow{"kerberos as-req", "kerberos", "AS-REQ", "[APPLICATION 10] [UNIVERSAL 16]",
                            TypeKind::Sequence, "KDC-REQ"},
                    RealRow{"gprs record sgsn pdp record", "gprscdr", "GPRSRecord/sgsnPDPRecord", "[20]", TypeKind::Set,
                            "SGSNPDPRecord"},
                    RealRow{"gprs record type", "gprscdr", "GPRSRecord/sgsnPDPRecord/recordType", "[0]",
                            TypeKind::Integer, "RecordType"}),
    testsupport::NoteName());

}  // namespace
