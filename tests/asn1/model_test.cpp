// The resolved model a matcher walks: components, named numbers, recursion, parameterised
// types, open types from object sets, value assignments, lookup and the candidates.
#include "asn1/module_reader.h"
#include "asn1/type_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using asn1::Presence;
using asn1::TypeKind;
using asn1test::Walk;

// Every finding becomes a test failure, so each test that uses Load also checks that its module
// text loads without findings.
asn1::ModuleSet Load(const std::string& tagDefault, const std::string& body) {
  asn1::ModuleSet set = asn1::ReadModuleText(asn1test::ModuleText(tagDefault, body), "m.asn");
  for (const asn1::Finding& finding : set.Findings()) ADD_FAILURE() << asn1::FindingText(finding);
  return set;
}

// Keeps the order of the given types, so a candidate list can be compared with a plain vector of
// names.
std::vector<std::string> Names(const std::vector<const asn1::Type*>& types) {
  std::vector<std::string> names;
  for (const asn1::Type* type : types) names.push_back(type->name);
  return names;
}

// Recursion through SEQUENCE OF and through a CHOICE must load without looping.
TEST(Asn1ModelTest, RecursiveTypesLoad) {
  const asn1::ModuleSet set = Load("",
                                   "Tree ::= SEQUENCE { value INTEGER, kids SEQUENCE OF Tree }\n"
                                   "A ::= CHOICE { b [0] B, leaf [1] NULL }\n"
                                   "B ::= SEQUENCE { a A OPTIONAL }");
  const asn1::Type* tree = set.FindType("Tree");
  ASSERT_NE(tree, nullptr);
  // The element of kids refers back to the same Tree object, so the walks below can go any number
  // of levels deep through one shared node.
  const asn1::Type* kid = Walk(set, "Tree/kids/*");
  ASSERT_NE(kid, nullptr);
  EXPECT_EQ(kid->referenced, tree);
  EXPECT_EQ(kid->Resolved(), tree);
  EXPECT_EQ(kid->DisplayName(), "Tree");
  EXPECT_EQ(Walk(set, "Tree/kids/*/kids/*/value")->kind, TypeKind::Integer);
  EXPECT_EQ(Walk(set, "A/b/a/b/a")->Resolved(), set.FindType("A"));
  // A is a CHOICE, which has no tag of its own, and B gives a none, so the tag text is empty.
  EXPECT_EQ(asn1test::TagsText(*Walk(set, "B/a")), "");
}

// A parameterised type is instantiated at each place it is used, with the actual parameter put in
// for T.
TEST(Asn1ModelTest, ParameterisedTypesAreInstantiatedWhereUsed) {
  const asn1::ModuleSet set = Load("IMPLICIT TAGS",
                                   "Wrapper{T} ::= SEQUENCE { v [0] T, n INTEGER }\n"
                                   "W ::= Wrapper{BOOLEAN}\n"
                                   "X ::= [APPLICATION 2] Wrapper{OCTET STRING}\n"
                                   "List{T} ::= SEQUENCE { head T, tail List{T} OPTIONAL }\n"
                                   "L ::= List{Wrapper{NULL}}");
  EXPECT_EQ(Walk(set, "W/v")->kind, TypeKind::Boolean);
  // Under IMPLICIT TAGS, the [0] on v replaces BOOLEAN's universal tag, so only "[0]" is left.
  EXPECT_EQ(asn1test::TagsText(*Walk(set, "W/v")), "[0]");
  EXPECT_EQ(Walk(set, "X/v")->kind, TypeKind::OctetString);
  // The APPLICATION tag likewise replaces the SEQUENCE tag of the instantiated Wrapper.
  EXPECT_EQ(asn1test::TagsText(*set.FindType("X")), "[APPLICATION 2]");
  // L nests List{Wrapper{NULL}} through tail; four levels down, head is still a Wrapper whose v is
  // NULL.
  EXPECT_EQ(Walk(set, "L/tail/tail/tail/head/v")->kind, TypeKind::Null);
  // The recursive use List{T} inside List is given the same instance as the outer one, so tail of
  // tail resolves to the type tail already resolves to, and instantiation ends.
  EXPECT_EQ(Walk(set, "L/tail/tail")->Resolved(), Walk(set, "L/tail")->Resolved());
  EXPECT_EQ(set.FindType("Wrapper"), nullptr) << "a template is no type of its own";
  // The templates Wrapper and List are not listed; only W, X and L are, in the order they are
  // defined.
  EXPECT_EQ(Names(set.CandidateTopLevelTypes()), (std::vector<std::string>{"W", "X", "L"}));
}

// Components are flattened in order, including those in a version bracket and after the second
// ellipsis.
TEST(Asn1ModelTest, ComponentsKeepOrderPresenceAndExtensions) {
  const asn1::ModuleSet set = Load("",
                                   "S ::= SEQUENCE { a INTEGER, b BOOLEAN DEFAULT TRUE, ..., c NULL,\n"
                                   "  [[ d INTEGER, e INTEGER OPTIONAL ]], ..., f OCTET STRING }\n"
                                   "B ::= SEQUENCE { x INTEGER, y INTEGER OPTIONAL }\n"
                                   "C ::= SEQUENCE { COMPONENTS OF B, z BOOLEAN }");
  const asn1::Type* s = set.FindType("S");
  ASSERT_NE(s, nullptr);
  std::vector<std::string> identifiers;
  for (const asn1::Component& component : s->components) identifiers.push_back(component.identifier);
  EXPECT_EQ(identifiers, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
  EXPECT_TRUE(s->extensible);
  // extensionIndex 2 is the position of c, the first component after the first "...".
  EXPECT_EQ(s->extensionIndex, 2u);
  EXPECT_EQ(s->components[1].presence, Presence::Default);
  EXPECT_EQ(s->components[1].defaultValue, "TRUE");
  EXPECT_EQ(s->components[4].presence, Presence::Optional);
  // d and e sit in the [[ ]] group, numbered 1; f comes after the second "...", so it is back in
  // the root with group 0.
  const std::vector<bool> extension{false, false, true, true, true, false};
  const std::vector<int> groups{0, 0, 0, 1, 1, 0};
  for (std::size_t i = 0; i < s->components.size(); ++i) {
    EXPECT_EQ(s->components[i].isExtension, extension[i]) << i;
    EXPECT_EQ(s->components[i].additionGroup, groups[i]) << i;
  }
  // COMPONENTS OF copies B's x and y into C, y keeping OPTIONAL; C writes no "...", so it has no
  // extension point.
  const asn1::Type* c = set.FindType("C");
  ASSERT_EQ(c->components.size(), 3u);
  EXPECT_EQ(c->components[1].identifier, "y");
  EXPECT_EQ(c->components[1].presence, Presence::Optional);
  EXPECT_FALSE(c->extensible);
  EXPECT_FALSE(c->extensionIndex.has_value());
}

// A named number may take its value from a value assignment; the constraint is kept as source
// text.
TEST(Asn1ModelTest, NamedNumbersItemsAndBits) {
  const asn1::ModuleSet set = Load("",
                                   "maxV INTEGER ::= 7\n"
                                   "I ::= INTEGER { one(1), top(maxV), minus(-2) } (0..7)\n"
                                   "E ::= ENUMERATED { a, b(5), c, ..., d, e(9) }\n"
                                   "F ::= BIT STRING { x(0), y(3) } (SIZE (8))");
  const asn1::Type* i = set.FindType("I");
  ASSERT_EQ(i->namedNumbers.size(), 3u);
  EXPECT_EQ(i->namedNumbers[1].value, 7);
  EXPECT_EQ(i->namedNumbers[2].value, -2);
  EXPECT_EQ(i->constraint, "(0..7)");
  EXPECT_EQ(i->FindNamedNumber(1)->name, "one");
  const asn1::Type* e = set.FindType("E");
  std::vector<std::pair<std::string, std::int64_t>> items;
  for (const asn1::NamedNumber& item : e->namedNumbers) items.emplace_back(item.name, item.value);
  // Items without a number take the lowest unused value: a gets 0, c skips nothing and gets 1.
  // After "...", d gets one more than the largest value so far (5), which is 6, and e keeps its
  // own 9.
  EXPECT_EQ(items,
            (std::vector<std::pair<std::string, std::int64_t>>{{"a", 0}, {"b", 5}, {"c", 1}, {"d", 6}, {"e", 9}}));
  // Index 3 is d, the first item after the ellipsis.
  EXPECT_EQ(e->extensionIndex, 3u);
  EXPECT_TRUE(e->namedNumbers[3].isExtension);
  EXPECT_FALSE(e->namedNumbers[2].isExtension);
  const asn1::Type* f = set.FindType("F");
  // Named bits are looked up by bit number, 3 giving y.
  EXPECT_EQ(f->FindNamedNumber(3)->name, "y");
  EXPECT_EQ(f->constraint, "(SIZE (8))");
}

// A SIZE written between SEQUENCE and OF is kept as "SIZE (1..4)", without the outer parentheses
// that F's "(SIZE (8))" has.
TEST(Asn1ModelTest, SequenceOfKeepsElementNameAndSize) {
  const asn1::ModuleSet set = Load("", "L ::= SEQUENCE SIZE (1..4) OF cert OCTET STRING\nM ::= SET OF INTEGER");
  const asn1::Type* l = set.FindType("L");
  EXPECT_EQ(l->kind, TypeKind::SequenceOf);
  EXPECT_EQ(l->elementName, "cert");
  EXPECT_EQ(l->constraint, "SIZE (1..4)");
  EXPECT_EQ(l->element->kind, TypeKind::OctetString);
  // SET OF takes the universal tag 17, and with no name before its element type, elementName stays
  // empty.
  EXPECT_EQ(asn1test::TagsText(*set.FindType("M")), "[UNIVERSAL 17]");
  EXPECT_EQ(set.FindType("M")->elementName, "");
}

// Each open-type component gets a table, built from the object set, that maps the value of its
// related component to the type it selects.
TEST(Asn1ModelTest, ObjectSetsNameTheOpenType) {
  const asn1::ModuleSet set = Load(
      "",
      "ALGO ::= CLASS { &id OBJECT IDENTIFIER UNIQUE, &Params OPTIONAL }\n"
      "  WITH SYNTAX { IDENTIFIER &id [PARAMS &Params] }\n"
      "id-b OBJECT IDENTIFIER ::= { 1 2 4 }\n"
      "algA ALGO ::= { IDENTIFIER { 1 2 3 } PARAMS INTEGER }\n"
      "Algos ALGO ::= { algA | { IDENTIFIER id-b PARAMS SEQUENCE { x BOOLEAN } } | { IDENTIFIER { 1 2 5 } }, ... }\n"
      "AlgId ::= SEQUENCE { algorithm ALGO.&id({Algos}), parameters ALGO.&Params({Algos}{@algorithm}) OPTIONAL }\n"
      "OP ::= CLASS { &code INTEGER UNIQUE, &Arg OPTIONAL } WITH SYNTAX { ARGUMENT &Arg CODE &code }\n"
      "opA OP ::= { ARGUMENT OCTET STRING CODE 7 }\n"
      "opB OP ::= { ARGUMENT AlgId CODE -1 }\n"
      "Ops OP ::= { opA | opB }\n"
      "Invoke ::= SEQUENCE { code OP.&code({Ops}), arg [0] OP.&Arg({Ops}{@code}) }\n"
      "ext TYPE-IDENTIFIER ::= { BOOLEAN IDENTIFIED BY { 2 5 29 19 } }\n"
      "Exts TYPE-IDENTIFIER ::= { ext }\n"
      "Ext ::= SEQUENCE { id TYPE-IDENTIFIER.&id({Exts}), value TYPE-IDENTIFIER.&Type({Exts}{@id}) }\n"
      "Attr ::= SEQUENCE { type TYPE-IDENTIFIER.&id({Exts}), values SET OF TYPE-IDENTIFIER.&Type({Exts}{@type}) }");
  const asn1::Type* parameters = Walk(set, "AlgId/parameters");
  ASSERT_NE(parameters, nullptr);
  EXPECT_EQ(parameters->kind, TypeKind::Open);
  EXPECT_EQ(Walk(set, "AlgId/algorithm")->kind, TypeKind::ObjectIdentifier);
  ASSERT_NE(parameters->openTable, nullptr);
  EXPECT_EQ(parameters->openTable->objectSet, "Algos");
  EXPECT_EQ(parameters->openTable->relatedPath, "algorithm");
  // The third object of Algos gives no PARAMS, so only algA and the inline object give entries.
  ASSERT_EQ(parameters->openTable->entries.size(), 2u) << "the object without PARAMS gives no entry";
  // Table keys are value texts: an OID as dotted numbers, with id-b resolved through its value
  // assignment to 1.2.4.
  ASSERT_NE(parameters->openTable->Find("1.2.3"), nullptr);
  EXPECT_EQ(parameters->openTable->Find("1.2.3")->kind, TypeKind::Integer);
  ASSERT_NE(parameters->openTable->Find("1.2.4"), nullptr);
  EXPECT_EQ(parameters->openTable->Find("1.2.4")->kind, TypeKind::Sequence);
  EXPECT_EQ(parameters->openTable->Find("1.2.5"), nullptr);

  // The [0] written on the open type stays on it, and an integer key such as CODE -1 is kept as
  // decimal text.
  const asn1::Type* arg = Walk(set, "Invoke/arg");
  EXPECT_EQ(asn1test::TagsText(*arg), "[0]");
  ASSERT_NE(arg->openTable, nullptr);
  ASSERT_EQ(arg->openTable->entries.size(), 2u);
  EXPECT_EQ(arg->openTable->Find("7")->kind, TypeKind::OctetString);
  // opB's argument is a reference, so the entry resolves to the AlgId type itself.
  EXPECT_EQ(arg->openTable->Find("-1")->Resolved(), set.FindType("AlgId"));
  // Objects written with TYPE-IDENTIFIER's IDENTIFIED BY syntax fill the table the same way.
  const asn1::Type* value = Walk(set, "Ext/value");
  ASSERT_NE(value->openTable, nullptr);
  ASSERT_NE(value->openTable->Find("2.5.29.19"), nullptr);
  EXPECT_EQ(value->openTable->Find("2.5.29.19")->kind, TypeKind::Boolean);
  // @type names the SEQUENCE's type component even though the open type sits inside SET OF.
  const asn1::Type* element = Walk(set, "Attr/values/*");
  ASSERT_NE(element->openTable, nullptr) << "an open element of SET OF takes the table too";
  ASSERT_NE(element->openTable->Find("2.5.29.19"), nullptr);
  EXPECT_EQ(element->openTable->relatedPath, "type");

  const auto candidates = Names(set.CandidateTopLevelTypes());
  EXPECT_NE(std::find(candidates.begin(), candidates.end(), "AlgId"), candidates.end())
      << "a type used only by objects stays a candidate";
}

// ANY DEFINED BY becomes an open type with its text kept, relatedPath set to t and no entries,
// since no object set names its types.
TEST(Asn1ModelTest, AnyDefinedByNamesItsComponent) {
  const asn1::ModuleSet set = Load("", "S ::= SEQUENCE { t OBJECT IDENTIFIER, v ANY DEFINED BY t OPTIONAL }");
  const asn1::Type* v = Walk(set, "S/v");
  EXPECT_EQ(v->kind, TypeKind::Open);
  EXPECT_EQ(v->openTypeText, "ANY DEFINED BY t");
  ASSERT_NE(v->openTable, nullptr);
  EXPECT_EQ(v->openTable->relatedPath, "t");
  EXPECT_TRUE(v->openTable->entries.empty());
}

// An OID value may start from another OID value or from a named top arc; n is an INTEGER, so 4 OID
// values remain.
TEST(Asn1ModelTest, ValueAssignmentsNameOids) {
  const asn1::ModuleSet set = Load("",
                                   "id-a OBJECT IDENTIFIER ::= { iso(1) member-body(2) 840 }\n"
                                   "id-b OBJECT IDENTIFIER ::= { id-a 113549 }\n"
                                   "id-c OBJECT IDENTIFIER ::= { joint-iso-itu-t ds(5) 4 }\n"
                                   "T ::= OBJECT IDENTIFIER\n"
                                   "id-d T ::= { id-b 1 }\n"
                                   "n INTEGER ::= -3");
  ASSERT_EQ(set.OidValues().size(), 4u);
  // id-b builds on id-a: 1.2.840 followed by 113549.
  EXPECT_EQ(set.FindOid("1.2.840.113549")->name, "id-b");
  EXPECT_EQ(set.FindOid("2.5.4")->name, "id-c");
  // id-d's type T is an alias of OBJECT IDENTIFIER, so it still counts and extends id-b with 1.
  EXPECT_EQ(set.FindOid("1.2.840.113549.1")->name, "id-d");
  EXPECT_EQ(set.FindOid("1.2.840.113549.1")->module, "M");
  EXPECT_EQ(set.FindOid("1.2.9"), nullptr);
  // An integer value is found by its module-qualified name or by its bare name.
  ASSERT_NE(set.FindInteger("M.n"), nullptr);
  EXPECT_EQ(*set.FindInteger("n"), -3);
}

// Two modules each define T; A imports U from B by name and module OID.
TEST(Asn1ModelTest, LookupByNameAndModule) {
  const asn1::ModuleSet set = asn1::ReadModuleSources(
      {{"a.asn",
        "A { 1 3 6 } DEFINITIONS IMPLICIT TAGS EXTENSIBILITY IMPLIED ::= BEGIN\n"
        "EXPORTS T;\nIMPORTS U FROM B { 1 3 7 };\nT ::= SEQUENCE { u U }\nEND\n"},
       {"b.asn", "B { 1 3 7 } DEFINITIONS AUTOMATIC TAGS ::= BEGIN\nT ::= BOOLEAN\nU ::= NULL\nEND\n"}});
  EXPECT_TRUE(set.Findings().empty());
  // A bare T finds A's T here, a module prefix picks either one, and an unknown module gives null.
  EXPECT_EQ(set.FindType("T")->kind, TypeKind::Sequence);
  EXPECT_EQ(set.FindType("A.T")->kind, TypeKind::Sequence);
  EXPECT_EQ(set.FindType("B.T")->kind, TypeKind::Boolean);
  EXPECT_EQ(set.FindType("C.T"), nullptr);
  // EXTENSIBILITY IMPLIED makes T extensible without any "..." in its text.
  EXPECT_TRUE(set.FindType("T")->extensible) << "EXTENSIBILITY IMPLIED";
  ASSERT_EQ(set.Modules().size(), 2u);
  const asn1::Module& a = set.Modules()[0];
  EXPECT_EQ(a.oid, "1.3.6");
  EXPECT_EQ(a.tagDefault, asn1::TagDefault::Implicit);
  EXPECT_FALSE(a.exportsAll);
  EXPECT_EQ(a.exports, std::vector<std::string>{"T"});
  ASSERT_EQ(a.imports.size(), 1u);
  EXPECT_EQ(a.imports[0].oid, "1.3.7");
  EXPECT_EQ(a.imports[0].names, std::vector<std::string>{"U"});
  EXPECT_EQ(set.Modules()[1].tagDefault, asn1::TagDefault::Automatic);
  EXPECT_EQ(set.Modules()[1].types.size(), 2u);
}

// A candidate is a type no other type uses: Mid and Leaf are used, Self is used only by itself,
// and Alias uses Leaf but is used by nothing.
TEST(Asn1ModelTest, CandidatesAreTypesNoOtherTypeUses) {
  const asn1::ModuleSet set = Load("",
                                   "Top ::= SEQUENCE { m Mid }\nMid ::= SEQUENCE { l Leaf }\nLeaf ::= INTEGER\n"
                                   "Self ::= SEQUENCE { s Self OPTIONAL }\nAlias ::= Leaf");
  EXPECT_EQ(Names(set.CandidateTopLevelTypes()), (std::vector<std::string>{"Top", "Self", "Alias"}));
}

}  // namespace
