// Filters over a document: the hit test per criterion and link, switching filters
// on and off alone and together, and filter files.
#include "result/filter_engine.h"
#include "result/filter_file.h"
#include "support/param_names.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace result::test {
namespace {

// Four records: "A" and "B" on one node in record 1, on two nodes in record 2, only
// "A" in record 3, neither in record 4. Record 2 carries "Time" 10:00 in its additional
// column (the block that stands before it).
const char* const kFilterTestDocument =
    "<ASN1_BER_DECODER>"
    "<TESSALY_INFORMATION><PRE_PROCESSOR_ADDITIONAL_INFO><Time/></PRE_PROCESSOR_ADDITIONAL_INFO>"
    "</TESSALY_INFORMATION>"
    "<Rec pos=\"0.0\" lenpos=\"1\"><Anumber pos=\"1.0\" lenpos=\"2\">B1</Anumber></Rec>"
    "<TESSALY_INFORMATION><PRE_PROCESSOR_ADDITIONAL_INFO><V>10:00</V></PRE_PROCESSOR_ADDITIONAL_INFO>"
    "</TESSALY_INFORMATION>"
    "<Rec pos=\"2.0\" lenpos=\"3\"><Anumber pos=\"3.0\" lenpos=\"4\">11</Anumber>"
    "<Other pos=\"4.0\" lenpos=\"5\">BB</Other></Rec>"
    "<Rec pos=\"6.0\" lenpos=\"7\"><Anumber pos=\"7.0\" lenpos=\"8\">22</Anumber></Rec>"
    "<Rec pos=\"9.0\" lenpos=\"10\"><Other pos=\"10.0\" lenpos=\"11\">33</Other></Rec>"
    "</ASN1_BER_DECODER>";

// The numbers of the visible messages.
std::vector<int> VisibleMessages(const ResultDocument& document) {
  std::vector<int> numbers;
  // Messages take the first ids, 0 to MessageCount() - 1, so this walks only top-level messages
  // and reports their 1-based messageNo.
  for (NodeId id = 0; id < document.Tree().MessageCount(); ++id)
    if (!document.Tree().IsHidden(id)) numbers.push_back(static_cast<int>(document.Node(id).messageNo));
  return numbers;
}

// Builds a FilterSet whose criteria are the fixed ones plus one per additional column title from
// the document's definitions. The test document defines Time, giving four criteria.
FilterSet FilterSetFor(const ResultDocument& document) {
  FilterSet filters;
  std::vector<std::string> titles;
  for (const pugi::xml_node& definition : document.State().columnDefs) titles.push_back(definition.name());
  filters.SetColumnCriteria(titles);
  return filters;
}

// An empty text leaves the criterion without a pattern; negated turns it into a NOT criterion.
struct FilterPattern {
  std::string text;
  bool negated = false;
};

// Describes one parameterised case: a pattern per criterion for slot 0, the link between Param and
// Value, and the record numbers expected to hit.
struct FilterHitCase {
  const char* note;
  FilterPattern param;
  FilterPattern value;
  FilterPattern description;
  FilterPattern time;
  FilterLink link;
  std::vector<int> hit;  // message numbers
};
// Googletest prints a failing case through this overload, so a failure shows the note instead of
// raw bytes.
void PrintTo(const FilterHitCase& c, std::ostream* out) {
  *out << c.note;
}

class FilterHitTest : public DocumentTest, public ::testing::WithParamInterface<FilterHitCase> {};

// Sets all four criteria of slot 0, empty ones included, then asks FilterMatcher about each
// message. message + 1 turns the id into the record number used in the cases.
TEST_P(FilterHitTest, HitsExactlyTheseMessages) {
  ASSERT_EQ(Load(kFilterTestDocument), LoadStatus::Ok);
  const FilterHitCase& c = GetParam();
  FilterSet filters = FilterSetFor(Doc());
  ASSERT_EQ(filters.Slot(0).criteria.size(), 4u);
  const FilterPattern* patterns[] = {&c.param, &c.value, &c.description, &c.time};
  for (std::size_t k = 0; k < 4; ++k) {
    filters.SetPattern(0, k, patterns[k]->text);
    filters.Slot(0).criteria[k].negated = patterns[k]->negated;
  }
  filters.Slot(0).link = c.link;
  FilterMatcher matcher(Doc(), filters.Slot(0));
  std::vector<int> hit;
  for (NodeId message = 0; message < Doc().Tree().MessageCount(); ++message)
    if (matcher.Hits(message)) hit.push_back(static_cast<int>(message + 1));
  EXPECT_EQ(hit, c.hit);
}

constexpr FilterLink kLinkOr = FilterLink::ParamOrValue;
constexpr FilterLink kLinkAnd = FilterLink::ParamAndValue;
constexpr FilterLink kLinkSame = FilterLink::ParamEqualsValue;

// Param patterns match any part of a node's name path regardless of case, and the path runs from
// the message down, so "rec.anumber" hits. Values also ignore case: "b" hits B1 and BB. With
// ParamEqualsValue both must hold on one node, so only record 1's Anumber B1 hits. With
// ParamAndValue they may sit on different nodes, which adds record 2. A negated value under
// ParamEqualsValue needs an Anumber node without B, giving records 2 and 3. NoteName names each
// instance after its note.
INSTANTIATE_TEST_SUITE_P(
    Criteria, FilterHitTest,
    ::testing::Values(
        FilterHitCase{"param_part_of_a_name_path_any_case", {"ber"}, {}, {}, {}, kLinkOr, {1, 2, 3}},
        FilterHitCase{"param_matches_the_message_path_too", {"rec.anumber"}, {}, {}, {}, kLinkOr, {1, 2, 3}},
        FilterHitCase{"param_negated", {"anumber", true}, {}, {}, {}, kLinkOr, {4}},
        FilterHitCase{"value_alone", {}, {"b"}, {}, {}, kLinkOr, {1, 2}},
        FilterHitCase{"value_negated_alone", {}, {"b", true}, {}, {}, kLinkOr, {3, 4}},
        FilterHitCase{"description_only_defines_but_hits_nothing", {}, {}, {"x"}, {}, kLinkOr, {}},
        FilterHitCase{"param_or_value", {"Anumber"}, {"B"}, {}, {}, kLinkOr, {1, 2, 3}},
        FilterHitCase{"param_and_value_on_any_nodes", {"Anumber"}, {"B"}, {}, {}, kLinkAnd, {1, 2}},
        FilterHitCase{"param_equals_value_on_one_node", {"Anumber"}, {"B"}, {}, {}, kLinkSame, {1}},
        FilterHitCase{"param_equals_value_negated_value", {"Anumber"}, {"B", true}, {}, {}, kLinkSame, {2, 3}},
        FilterHitCase{"param_and_not_value", {"Anumber"}, {"B", true}, {}, {}, kLinkAnd, {3}},
        FilterHitCase{"additional_column", {}, {}, {}, {"10:"}, kLinkOr, {2}},
        FilterHitCase{"additional_column_negated", {}, {}, {}, {"10:", true}, kLinkOr, {1, 3, 4}},
        FilterHitCase{"column_or_param_value", {"Other"}, {}, {}, {"10:", true}, kLinkOr, {1, 2, 3, 4}}),
    testsupport::NoteName());

// Each test starts from the loaded test document and a fresh four-criterion FilterSet; filters are
// numbered slots.
class FilterEngineTest : public DocumentTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(Load(kFilterTestDocument), LoadStatus::Ok);
    m_filters = FilterSetFor(Doc());
  }
  // Filter n with only a Param or a Value pattern.
  void Define(int n, std::size_t criterion, const std::string& pattern) { m_filters.SetPattern(n, criterion, pattern); }
  // nullptr means no builder, so messages whose nodes are not built are judged without building
  // them.
  FilterOutcome Apply(int n) { return ApplyFilter(Doc(), m_filters, n, nullptr); }
  FilterSet m_filters;
};

// The first filter shows only its hits, and the next one adds its hits to what is shown. With
// withinResult set, the third keeps only shown messages it hits: {2, 3, 4} ∩ {1, 2, 3} = {2, 3}.
TEST_F(FilterEngineTest, UnionAndIntersectionFollowTheRMode) {
  Define(0, 0, "Other");    // records 2, 4
  Define(1, 1, "22");       // record 3
  Define(2, 0, "Anumber");  // records 1, 2, 3
  EXPECT_TRUE(Apply(0).applied);
  EXPECT_EQ(VisibleMessages(Doc()), (std::vector<int>{2, 4}));
  EXPECT_TRUE(Apply(1).applied);
  EXPECT_EQ(VisibleMessages(Doc()), (std::vector<int>{2, 3, 4}));
  m_filters.withinResult = true;
  EXPECT_TRUE(Apply(2).applied);
  EXPECT_EQ(VisibleMessages(Doc()), (std::vector<int>{2, 3}));
  EXPECT_TRUE(Doc().Node(3).filterMatched);
}

// A filter with no hit leaves every message shown and is reported as not applied, so removing it
// changes nothing.
TEST_F(FilterEngineTest, AFilterThatHitsNothingIsNotApplied) {
  Define(0, 1, "no such value");
  const FilterOutcome outcome = Apply(0);
  EXPECT_FALSE(outcome.applied);
  RemoveFilter(Doc(), m_filters, 0);
  EXPECT_EQ(VisibleMessages(Doc()), (std::vector<int>{1, 2, 3, 4}));
  // With "R" on, a filter that hits only hidden messages is not applied either.
  Define(1, 1, "33");
  Define(2, 1, "11");
  EXPECT_TRUE(Apply(1).applied);
  m_filters.withinResult = true;
  EXPECT_FALSE(Apply(2).applied);
}

// Filters 0 and 1 show {2, 4}; filter 2 matches every record's path, so all four show. Removing it
// applies 0 and 1 again from the hits they kept, back to {2, 4}. The empty return means no filter
// had to be switched off.
TEST_F(FilterEngineTest, RemovalAppliesTheOthersAgainFromTheirKeptHits) {
  Define(0, 1, "11");  // record 2
  Define(1, 1, "33");  // record 4
  Apply(0);
  Apply(1);
  Define(2, 0, "Rec");
  Apply(2);
  EXPECT_EQ(VisibleMessages(Doc()), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(RemoveFilter(Doc(), m_filters, 2).empty());
  EXPECT_EQ(VisibleMessages(Doc()), (std::vector<int>{2, 4}));
  EXPECT_TRUE(m_filters.Slot(0).applied);
  EXPECT_TRUE(m_filters.Slot(1).applied);
  EXPECT_FALSE(m_filters.Slot(2).applied);
  // Showing all messages switches every filter off and clears the match flags.
  ShowAllMessages(Doc(), m_filters);
  EXPECT_EQ(VisibleMessages(Doc()), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_FALSE(m_filters.AnyApplied());
  EXPECT_FALSE(Doc().Node(1).filterMatched);
}

// "R" changed between the clicks: applied again under today's "R", a filter can hit
// nothing shown. It goes off, as it would have when clicked, instead of hiding every message.
TEST_F(FilterEngineTest, RemovalSwitchesOffAFilterThatNowHitsNothingShown) {
  // Filters 0 and 1 together show all records, and with withinResult on, filter 2 narrows that to
  // {3}. Removing filter 1 applies 0 again, giving {4}, then 2 under withinResult: {3} ∩ {4} is
  // empty, so 2 is switched off and its number is returned.
  Define(0, 1, "33");       // record 4
  Define(1, 0, "Anumber");  // records 1, 2, 3
  Define(2, 1, "22");       // record 3
  Apply(0);
  Apply(1);
  m_filters.withinResult = true;
  EXPECT_TRUE(Apply(2).applied);
  EXPECT_EQ(VisibleMessages(Doc()), std::vector<int>{3});
  EXPECT_EQ(RemoveFilter(Doc(), m_filters, 1), std::vector<int>{2});
  EXPECT_EQ(VisibleMessages(Doc()), std::vector<int>{4});
  EXPECT_TRUE(m_filters.Slot(0).applied);
  EXPECT_FALSE(m_filters.Slot(2).applied);
  // Nothing left to switch off: the next removal reports nothing.
  EXPECT_TRUE(RemoveFilter(Doc(), m_filters, 2).empty());
  EXPECT_EQ(VisibleMessages(Doc()), std::vector<int>{4});
}

// The hint joins "caption : pattern" lines with CR LF, puts NOT before a negated pattern and skips
// criteria without one. A slot with no pattern gives an empty hint, and DefinedCount counts slots
// with any pattern.
TEST_F(FilterEngineTest, HintListsTheCriteriaWithAPattern) {
  Define(0, 0, "Anumber");
  Define(0, 3, "10:");
  m_filters.Slot(0).criteria[3].negated = true;
  EXPECT_EQ(m_filters.Hint(0), "Param : Anumber\r\nTime : NOT 10:");
  EXPECT_EQ(m_filters.Hint(1), "");
  EXPECT_EQ(m_filters.DefinedCount(), 1);
}

// 300 two-byte characters are cut to 255 characters, 510 bytes, and a 40-character column title is
// cut to 30. CutToCharacters counts a three-byte UTF-8 sequence as one character, so a cut at 3
// keeps it whole. Slot 9 exists, so a set has at least ten slots.
TEST(FilterPatterns, CutsCountCharactersNotBytes) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += "\xC3\xA4";
  FilterSet filters;
  filters.SetPattern(0, 0, text);
  EXPECT_EQ(filters.Slot(0).criteria[0].pattern.size(), 255u * 2);
  filters.SetColumnCriteria({std::string(40, 'x')});
  EXPECT_EQ(filters.Slot(9).criteria[3].name, std::string(30, 'x'));
  EXPECT_EQ(CutToCharacters("ab\xE2\x82\xAC"
                            "c",
                            3),
            "ab\xE2\x82\xAC");
}

// ---- Unbuilt messages

class UnbuiltFilterTest : public DocumentTest {
 protected:
  // A threshold of 0 keeps every message unbuilt at load, which the next assertion checks.
  void SetUp() override {
    LoaderSettings settings;
    settings.iniThreshold = 0;
    ASSERT_EQ(Load(kFilterTestDocument, settings), LoadStatus::Ok);
    ASSERT_FALSE(Doc().Node(0).childrenBuilt);
    m_filters = FilterSetFor(Doc());
  }
  FilterSet m_filters;
};

// Builds a message's nodes on demand through InitialiseMessage, reporting success only on
// LoadStatus::Ok.
struct FilterTestBuilder : SubtreeBuilder {
  explicit FilterTestBuilder(ResultDocument& document) : document(document) {}
  bool Build(NodeId message) override { return document.InitialiseMessage(message, false) == LoadStatus::Ok; }
  ResultDocument& document;
};

// Unbuilt messages have no nodes, so with no builder "not B" holds for all four records. With a
// builder, messages get built while filtering, and records 1 and 2, whose nodes hold B, drop out.
TEST_F(UnbuiltFilterTest, FiltersSeeTheNodesOfMessagesTheyBuild) {
  m_filters.SetPattern(0, 1, "b");
  m_filters.Slot(0).criteria[1].negated = true;
  // Without building, no message has nodes, so "not B" holds everywhere.
  EXPECT_TRUE(ApplyFilter(Doc(), m_filters, 0, nullptr).applied);
  EXPECT_EQ(VisibleMessages(Doc()), (std::vector<int>{1, 2, 3, 4}));
  ShowAllMessages(Doc(), m_filters);
  FilterTestBuilder builder(Doc());
  EXPECT_TRUE(ApplyFilter(Doc(), m_filters, 0, &builder).applied);
  EXPECT_EQ(VisibleMessages(Doc()), (std::vector<int>{3, 4}));
}

// ---- Filter files

class FilterFileTest : public FilterEngineTest {
 protected:
  // Paths live in the fixture's temporary folder.
  std::string Path(const std::string& name) { return m_folder.Path(name); }
};

// Saving into a file that already has [Main] keeps its other keys. FilterDefs is written before
// the filter sections, and inside a section each criterion's keys come together, with Link last.
// Slots 0 and 3 come back defined, so DefinedCount is 2.
TEST_F(FilterFileTest, RoundTripKeepsEveryFilterAndOtherKeys) {
  const std::string path = Path("Filter1.ini");
  testsupport::WriteFile(path, "[Main]\nOwner=me\n");
  Define(0, 0, "Anumber");
  Define(3, 3, "10:");
  m_filters.Slot(3).criteria[3].negated = true;
  m_filters.Slot(3).link = FilterLink::ParamEqualsValue;
  ASSERT_TRUE(WriteFilterFile(path, m_filters));
  FilterSet read = FilterSetFor(Doc());
  EXPECT_EQ(ReadFilterFile(path, read), FilterFileStatus::Read);
  EXPECT_EQ(read.Slot(0).criteria[0].pattern, "Anumber");
  EXPECT_TRUE(read.Slot(3).criteria[3].negated);
  EXPECT_EQ(read.Slot(3).link, FilterLink::ParamEqualsValue);
  EXPECT_EQ(read.DefinedCount(), 2);
  const std::string text = testsupport::ReadFile(path);
  EXPECT_NE(text.find("Owner=me"), std::string::npos);
  EXPECT_LT(text.find("FilterDefs=4"), text.find("[Filter_0]"));
  EXPECT_LT(text.find("Not_0=0"), text.find("Caption_1=Value"));
  EXPECT_LT(text.find("Not_3=0"), text.find("Link=0"));
}

// The file's fifth criterion and its Time criterion have no place in a three-criterion set and are
// dropped. Caption_1 names Wrong instead of Value, so that criterion keeps its pattern "kept",
// while the matching Param caption takes both pattern and NOT flag. Link=7 leaves the link at
// ParamOrValue.
TEST_F(FilterFileTest, FileOfMoreCriteriaFillsWhatTheWindowHasAndMismatchesKeepTheirPattern) {
  const std::string path = Path("five.ini");
  testsupport::WriteFile(path,
                         "[Main]\nFilterDefs=5\n"
                         "[Filter_0]\nCaption_0=Param\nFilter_0=Rec\nNot_0=1\nCaption_1=Wrong\nFilter_1=zz\n"
                         "Caption_3=Time\nFilter_3=10\nCaption_4=Extra\nFilter_4=yy\nLink=7\n");
  FilterSet filters;  // three criteria, as a window without additional columns
  filters.SetPattern(0, 1, "kept");
  EXPECT_EQ(ReadFilterFile(path, filters), FilterFileStatus::Read);
  EXPECT_EQ(filters.Slot(0).criteria.size(), 3u);
  EXPECT_EQ(filters.Slot(0).criteria[0].pattern, "Rec");
  EXPECT_TRUE(filters.Slot(0).criteria[0].negated);
  EXPECT_EQ(filters.Slot(0).criteria[1].pattern, "kept");
  EXPECT_EQ(filters.Slot(0).link, FilterLink::ParamOrValue);
}

// A file without a FilterDefs entry gives NoDefinitions and a missing file gives Unreadable;
// neither touches the set. The message names the file without its folder, and FilterDefs=0 resets
// every filter.
TEST_F(FilterFileTest, DefinitionsBelowOneResetAndBrokenFilesChangeNothing) {
  Define(0, 0, "Anumber");
  testsupport::WriteFile(Path("none.ini"), "[Filter_0]\nCaption_0=Param\nFilter_0=x\n");
  EXPECT_EQ(ReadFilterFile(Path("none.ini"), m_filters), FilterFileStatus::NoDefinitions);
  EXPECT_EQ(ReadFilterFile(Path("missing.ini"), m_filters), FilterFileStatus::Unreadable);
  EXPECT_EQ(m_filters.Slot(0).criteria[0].pattern, "Anumber");
  EXPECT_EQ(FilterFileMessage(FilterFileStatus::Unreadable, Path("missing.ini")),
            "Filter file missing.ini could not be read !");
  testsupport::WriteFile(Path("zero.ini"), "[Main]\nFilterDefs=0\n");
  EXPECT_EQ(ReadFilterFile(Path("zero.ini"), m_filters), FilterFileStatus::Reset);
  EXPECT_EQ(m_filters.DefinedCount(), 0);
}

// An editor's byte-order mark before [Main] hides nothing; a save keeps it.
TEST_F(FilterFileTest, ByteOrderMarkBeforeMainKeepsTheFilters) {
  const std::string path = Path("bom.ini");
  testsupport::WriteFile(path,
                         "\xEF\xBB\xBF[Main]\r\nFilterDefs=3\r\n[Filter_2]\r\nCaption_0=Param\r\nFilter_0=Rec\r\n");
  EXPECT_EQ(ReadFilterFile(path, m_filters), FilterFileStatus::Read);
  EXPECT_EQ(m_filters.Slot(2).criteria[0].pattern, "Rec");
  ASSERT_TRUE(WriteFilterFile(path, m_filters));
  const std::string text = testsupport::ReadFile(path);
  // The mark stays in front of [Main], and [Main] is written once rather than added a second time.
  EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF[Main]\r\nFilterDefs=")) << text;
  EXPECT_EQ(text.find("[Main]"), text.rfind("[Main]"));
}

TEST(FilterFileNames, SaveAppendsIniOnlyWithoutAPoint) {
  // A name with no point gets .ini appended; a name that already has a point is kept as given.
  EXPECT_EQ(FilterFileNameForSave("myfilters"), "myfilters.ini");
  EXPECT_EQ(FilterFileNameForSave("my.filters"), "my.filters");
  // A point in a folder's name does not count.
  EXPECT_EQ(FilterFileNameForSave("/tmp/x.d/filters"), "/tmp/x.d/filters.ini");
}

}  // namespace
}  // namespace result::test
