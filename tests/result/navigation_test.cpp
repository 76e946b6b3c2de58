// Walks over the result tree: stepping by message and by kind, marks, going to
// a message, and the search's hit test, start rules and marking.
#include "result/navigation.h"
#include "result/document_texts.h"
#include "result/marks.h"
#include "result/node_accessors.h"
#include "result/node_search.h"
#include "support/param_names.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace result::test {
namespace {

// Three messages of the same shape, so every kind occurs once per message.
const char* const kThreeRecords =
    "<ASN1_BER_DECODER>"
    "<Rec pos=\"0.0\" lenpos=\"1\" dr=\"first &amp;amp; only\">"
    "<Caller pos=\"2.0\" lenpos=\"3\" dr=\"Calling party\">Int one</Caller>"
    "<Leg pos=\"5.0\" lenpos=\"6\"><Id pos=\"7.0\" lenpos=\"8\">11</Id></Leg>"
    "</Rec>"
    "<Rec pos=\"10.0\" lenpos=\"11\">"
    "<Caller pos=\"12.0\" lenpos=\"13\">two</Caller>"
    "<Leg pos=\"15.0\" lenpos=\"16\"><Id pos=\"17.0\" lenpos=\"18\">22</Id></Leg>"
    "</Rec>"
    "<Rec pos=\"20.0\" lenpos=\"21\">"
    "<Caller pos=\"22.0\" lenpos=\"23\">INTEGER three {x}</Caller>"
    "<Leg pos=\"25.0\" lenpos=\"26\"><Id pos=\"27.0\" lenpos=\"28\">33</Id></Leg>"
    "</Rec>"
    "</ASN1_BER_DECODER>";

// "Rec1.Caller" style labels: element name and message number, for readable expectations.
std::string Label(const ResultDocument& document, NodeId id) {
  // A missed walk returns kNoNode, shown as "none" so expectations stay strings; any other node
  // reads as display name plus message number, e.g. the Id of the first Rec gives "Id1".
  if (id == kNoNode) return "none";
  const ResultNode& node = document.Node(id);
  return std::string(DisplayName(node.element)) + std::to_string(node.messageNo);
}

// The node of an element name in a message, found by walking the message.
NodeId Find(const ResultDocument& document, std::uint32_t messageNo, std::string_view name) {
  // Walks in tree order from the message node and stops once TopMessageOf leaves that message, so
  // a name is found only inside it and only among nodes already built; the first match wins.
  const NodeTree& tree = document.Tree();
  const NodeId message = tree.MessageNode(messageNo);
  for (NodeId id = message; id != kNoNode && tree.TopMessageOf(id) == message; id = tree.Successor(id)) {
    if (DisplayName(document.Node(id).element) == name) return id;
  }
  return kNoNode;
}

// Builds through the document, as the window does through its model, and counts.
class CountingBuilder : public SubtreeBuilder {
 public:
  explicit CountingBuilder(ResultDocument& document) : m_document(document) {}
  // Walks call Build when they step into a message whose children are not built; the count lets
  // tests see how many builds happened, and a false return is how a refusal reaches the walk.
  bool Build(NodeId message) override {
    ++builds;
    return m_document.InitialiseMessage(message, false) == LoadStatus::Ok;
  }
  int builds = 0;

 private:
  ResultDocument& m_document;
};

// A threshold of 0 leaves the messages' children unbuilt after loading, which UnbuiltWalkTest's
// SetUp checks before each test.
LoaderSettings Unbuilt() {
  LoaderSettings settings;
  settings.iniThreshold = 0;
  return settings;
}

class NavigationTest : public DocumentTest {
 protected:
  void SetUp() override { ASSERT_EQ(Load(kThreeRecords), LoadStatus::Ok); }
  // Message numbers here count from 1, so At(2, "Leg") is the Leg of the second Rec.
  NodeId At(std::uint32_t messageNo, std::string_view name) { return Find(Doc(), messageNo, name); }
  std::string L(NodeId id) { return Label(Doc(), id); }
};

// StepMessage lands on the next or previous message node from anywhere inside a message. SetHidden
// counts from zero, so SetHidden(1) hides Rec2 and SetHidden(2) hides Rec3; with both hidden
// nothing follows Rec1.
TEST_F(NavigationTest, StepMessagePassesOverHiddenMessagesAndStopsAtTheEnds) {
  NodeTree& tree = Doc().Tree();
  EXPECT_EQ(L(StepMessage(tree, At(1, "Id"), WalkDirection::Forward)), "Rec2");
  EXPECT_EQ(L(StepMessage(tree, At(3, "Caller"), WalkDirection::Forward)), "none");
  EXPECT_EQ(L(StepMessage(tree, At(1, "Rec"), WalkDirection::Backward)), "none");
  EXPECT_EQ(L(StepMessage(tree, kNoNode, WalkDirection::Forward)), "none");
  tree.SetHidden(1, true);
  EXPECT_EQ(L(StepMessage(tree, At(1, "Leg"), WalkDirection::Forward)), "Rec3");
  EXPECT_EQ(L(StepMessage(tree, At(3, "Rec"), WalkDirection::Backward)), "Rec1");
  tree.SetHidden(2, true);
  EXPECT_EQ(L(StepMessage(tree, At(1, "Rec"), WalkDirection::Forward)), "none");
}

TEST_F(NavigationTest, StepSameKindCrossesMessagesAndSkipsHiddenOnes) {
  // A null builder is enough here because the nodes the steps reach are already there.
  NodeKinds kinds(Doc().State().namePaths);
  auto step = [&](NodeId from, WalkDirection direction) {
    return L(StepSameKind(Doc(), kinds, from, direction, nullptr));
  };
  EXPECT_EQ(step(At(1, "Id"), WalkDirection::Forward), "Id2");
  EXPECT_EQ(step(At(3, "Id"), WalkDirection::Backward), "Id2");
  EXPECT_EQ(step(At(3, "Caller"), WalkDirection::Forward), "none");
  EXPECT_EQ(step(At(1, "Rec"), WalkDirection::Backward), "none");
  EXPECT_EQ(step(At(2, "Rec"), WalkDirection::Forward), "Rec3");
  // With Rec2 hidden, each step goes straight between the first and third messages.
  Doc().Tree().SetHidden(1, true);
  EXPECT_EQ(step(At(1, "Caller"), WalkDirection::Forward), "Caller3");
  EXPECT_EQ(step(At(3, "Leg"), WalkDirection::Backward), "Leg1");
}

TEST_F(NavigationTest, SameKindIgnoresTheValueSuffixOfLeafPaths) {
  // Caller is a leaf ("Rec.Caller_###"); Leg is not; the kinds compare the path without the suffix.
  NodeKinds kinds(Doc().State().namePaths);
  // Callers of different messages share one kind while Leg has another, and NamePath gives the
  // suffix-free text "Rec.Caller".
  const std::uint32_t caller = kinds.KindOf(Doc().Node(At(1, "Caller")).nameIndex);
  EXPECT_EQ(NamePath(Doc(), At(2, "Caller")), "Rec.Caller");
  EXPECT_EQ(kinds.KindOf(Doc().Node(At(3, "Caller")).nameIndex), caller);
  EXPECT_NE(kinds.KindOf(Doc().Node(At(1, "Leg")).nameIndex), caller);
}

// FindMessage takes the 1-based message number and still finds a hidden message, flagging it
// rather than refusing; 0 and 4 lie outside the three messages.
TEST_F(NavigationTest, GoingToAMessageFindsItOrSaysItIsHidden) {
  NodeTree& tree = Doc().Tree();
  tree.SetHidden(1, true);
  EXPECT_EQ(L(FindMessage(tree, 1).message), "Rec1");
  EXPECT_FALSE(FindMessage(tree, 1).hidden);
  EXPECT_EQ(L(FindMessage(tree, 2).message), "Rec2");
  EXPECT_TRUE(FindMessage(tree, 2).hidden);
  EXPECT_EQ(FindMessage(tree, 0).message, kNoNode);
  EXPECT_EQ(FindMessage(tree, 4).message, kNoNode);
}

TEST_F(NavigationTest, MarksToggleAndClearEverywhere) {
  NodeTree& tree = Doc().Tree();
  // ToggleMark returns the change in the mark count: +1 for marking, -1 for unmarking the same
  // node again.
  EXPECT_EQ(ToggleMark(tree, At(1, "Id")), 1);
  EXPECT_EQ(ToggleMark(tree, At(1, "Id")), -1);
  EXPECT_FALSE(tree.Node(At(1, "Id")).marked);
  ToggleMark(tree, At(2, "Id"));
  ToggleMark(tree, At(3, "Leg"));
  tree.SetHidden(1, true);
  // ClearMarks reaches into the hidden Rec2 too, so both remaining marks, Id2 and Leg3, are
  // counted.
  EXPECT_EQ(ClearMarks(tree), 2u);
  for (NodeId id = 0; id < tree.Size(); ++id) EXPECT_FALSE(tree.Node(id).marked) << L(id);
}

TEST_F(NavigationTest, NextMarkWrapsAndVisitsTheFocusedNodeLast) {
  NodeTree& tree = Doc().Tree();
  ToggleMark(tree, At(2, "Leg"));
  // One mark: found again from anywhere, itself included.
  for (NodeId from : {kNoNode, At(1, "Rec"), At(2, "Leg"), At(2, "Id"), At(3, "Id")})
    EXPECT_EQ(L(NextMark(tree, from)), "Leg2") << L(from);
  // With marks on Caller1 and Leg2 the search goes forward in tree order and wraps past the last
  // message back to Caller1.
  ToggleMark(tree, At(1, "Caller"));
  EXPECT_EQ(L(NextMark(tree, At(1, "Caller"))), "Leg2");
  EXPECT_EQ(L(NextMark(tree, At(2, "Leg"))), "Caller1");
  EXPECT_EQ(L(NextMark(tree, kNoNode)), "Caller1");
  // Marks in hidden messages are passed over; with all of them hidden nothing is found.
  tree.SetHidden(1, true);
  // Rec2 is hidden, so Caller1 is the only visible mark and is found again from itself.
  EXPECT_EQ(L(NextMark(tree, At(1, "Caller"))), "Caller1");
  tree.SetHidden(0, true);
  EXPECT_EQ(L(NextMark(tree, At(3, "Id"))), "none");
  EXPECT_EQ(L(NextMark(tree, At(1, "Caller"))), "none");
}

// ---- The hit test

struct HitCase {
  const char* note;
  SearchQuery query;
  std::vector<std::string> hits;  // labels in tree order
};
void PrintTo(const HitCase& c, std::ostream* out) {
  *out << c.note;
}

// Fills a SearchQuery: the three flags choose the name, value and description columns; longName
// makes the text match a whole value or, for names, the whole dotted name path, as the cases below
// show.
SearchQuery Query(std::string text, bool parameter, bool value, bool description, bool longName = false) {
  SearchQuery query;
  query.text = std::move(text);
  query.parameter = parameter;
  query.value = value;
  query.description = description;
  query.longName = longName;
  return query;
}

class HitTest : public DocumentTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, FindsExactlyTheseNodes) {
  ASSERT_EQ(Load(kThreeRecords), LoadStatus::Ok);
  NodeMatcher matcher(Doc(), GetParam().query);
  std::vector<std::string> hits;
  // Successor from node 0 visits every node of every message in tree order, so hits come out in
  // the order listed in each case.
  for (NodeId id = 0; id != kNoNode; id = Doc().Tree().Successor(id))
    if (matcher.Matches(id)) hits.push_back(Label(Doc(), id));
  EXPECT_EQ(hits, GetParam().hits);
}

// Worked cases: "int" hits "Int one" and "INTEGER three" but not "two"; "aLL" is a case-folded
// part of "Caller"; Rec1's description is written "&amp;amp;", read by the parser as "&amp;" and
// decoded again to "&", so "t & o" matches while "&amp;" does not; "[X]" misses "{x}" because only
// letters are folded.
INSTANTIATE_TEST_SUITE_P(
    Columns, HitTest,
    ::testing::Values(
        HitCase{"part_of_a_value_any_case", Query("int", false, true, false), {"Caller1", "Caller3"}},
        HitCase{"part_of_a_name", Query("aLL", true, false, false), {"Caller1", "Caller2", "Caller3"}},
        HitCase{"longname_off_all_columns", Query("int", true, true, true), {"Caller1", "Caller3"}},
        HitCase{"whole_value_with_longname", Query("int one", false, true, false, true), {"Caller1"}},
        HitCase{"longname_needs_the_whole_text", Query("int", true, true, true, true), {}},
        HitCase{"longname_compares_the_name_path",
                Query("rec.caller", true, false, false, true),
                {"Caller1", "Caller2", "Caller3"}},
        HitCase{"longname_path_of_a_structure", Query("REC.LEG", true, false, false, true), {"Leg1", "Leg2", "Leg3"}},
        HitCase{"description_with_references_decoded", Query("t & o", false, false, true), {"Rec1"}},
        HitCase{"description_reference_not_matched_raw", Query("&amp;", false, false, true), {}},
        HitCase{"empty_text_never_occurs", Query("", true, true, true), {}},
        HitCase{"no_column_checked", Query("Rec", false, false, false), {}},
        HitCase{"braces_are_not_letters", Query("[X]", false, true, false), {}},
        HitCase{"braces_as_typed", Query("{X}", false, true, false), {"Caller3"}}),
    testsupport::NoteName());

TEST(UpperAsciiCompare, FoldsOnlyTheLettersAToZ) {
  EXPECT_EQ(UpperAscii("aZ_\xC3\xA9{}"), "AZ_\xC3\xA9{}");
  EXPECT_TRUE(ContainsUpperAscii("xxabcx", "ABC"));
  EXPECT_TRUE(ContainsUpperAscii("aab", "AB"));
  EXPECT_FALSE(ContainsUpperAscii("ab", "ABC"));
  EXPECT_FALSE(ContainsUpperAscii("[", "{"));  // '[' is not a letter: no folding around it
  EXPECT_TRUE(EqualsUpperAscii("Int", "INT"));
  EXPECT_FALSE(EqualsUpperAscii("Int", "INTE"));
}

using AdditionalColumnSearch = DocumentTest;

TEST_F(AdditionalColumnSearch, TestsMessageNodesOnlyAndOnlyCheckedColumns) {
  // The hits show that the block between A and B gives B its additional values "10:00" and "L7"; A
  // gets none that match, and the X values go untested because the value column is off.
  ASSERT_EQ(Load("<ASN1_BER_DECODER>"
                 "<TESSALY_INFORMATION><PRE_PROCESSOR_ADDITIONAL_INFO><Time/><Link/></PRE_PROCESSOR_ADDITIONAL_INFO>"
                 "</TESSALY_INFORMATION>"
                 "<A pos=\"0.0\" lenpos=\"1\"><X pos=\"2.0\">10:00</X></A>"
                 "<TESSALY_INFORMATION><PRE_PROCESSOR_ADDITIONAL_INFO><V>10:00</V><V>L7</V>"
                 "</PRE_PROCESSOR_ADDITIONAL_INFO></TESSALY_INFORMATION>"
                 "<B pos=\"3.0\" lenpos=\"4\"><X pos=\"5.0\">11:00</X></B>"
                 "</ASN1_BER_DECODER>"),
            LoadStatus::Ok);
  ASSERT_EQ(ColumnValue(Doc(), 1, 0), "10:00");
  auto hits = [this](SearchQuery query) {
    NodeMatcher matcher(Doc(), query);
    std::vector<std::string> labels;
    for (NodeId id = 0; id != kNoNode; id = Doc().Tree().Successor(id))
      if (matcher.Matches(id)) labels.push_back(Label(Doc(), id));
    return labels;
  };
  SearchQuery time = Query(":00", false, false, false);
  // additional holds one flag per additional column, here the first on and the second off, so "l7"
  // matches only once the second column is chosen.
  time.additional = {true, false};
  EXPECT_EQ(hits(time), std::vector<std::string>{"B2"});
  SearchQuery link = Query("l7", false, false, false);
  link.additional = {true, false};
  EXPECT_TRUE(hits(link).empty());
  link.additional = {false, true};
  EXPECT_EQ(hits(link), std::vector<std::string>{"B2"});
}

// ---- FindNext: start and end rules in both directions

struct FindCase {
  const char* note;
  std::uint32_t fromMessage;  // 0: no focused node
  const char* fromName;
  WalkDirection direction;
  const char* text;
  const char* expected;
};
void PrintTo(const FindCase& c, std::ostream* out) {
  *out << c.note;
}

class FindNextTest : public DocumentTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindNextTest, StopsAtTheExpectedNode) {
  ASSERT_EQ(Load(kThreeRecords), LoadStatus::Ok);
  const FindCase& c = GetParam();
  NodeMatcher matcher(Doc(), Query(c.text, true, true, false));
  const NodeId from = c.fromMessage == 0 ? kNoNode : Find(Doc(), c.fromMessage, c.fromName);
  EXPECT_EQ(Label(Doc(), FindNext(Doc(), matcher, from, c.direction, nullptr).hit), c.expected);
}

constexpr auto F = WalkDirection::Forward;
constexpr auto B = WalkDirection::Backward;

// The cases pin the start rules: a focused node is not tested again, except that the last node is
// found again going forward; with no focus, forward tests the first node and backward tests only
// it; the search stops at either end without wrapping; backward from Rec2 the previous node is
// Id1, the last node of the first message, whose value 11 holds "1".
INSTANTIATE_TEST_SUITE_P(
    StartRules, FindNextTest,
    ::testing::Values(FindCase{"forward_skips_the_focused_node", 1, "Caller", F, "caller", "Caller2"},
                      FindCase{"backward_skips_the_focused_node", 3, "Caller", B, "caller", "Caller2"},
                      FindCase{"forward_without_focus_tests_the_first_node", 0, "", F, "rec", "Rec1"},
                      FindCase{"backward_without_focus_tests_only_the_first_node", 0, "", B, "caller", "none"},
                      FindCase{"backward_without_focus_finds_the_first_node", 0, "", B, "rec", "Rec1"},
                      FindCase{"last_node_is_found_again", 3, "Id", F, "Id", "Id3"},
                      FindCase{"last_node_not_matching_ends", 3, "Id", F, "Leg", "none"},
                      FindCase{"no_wrap_forward", 3, "Caller", F, "Rec", "none"},
                      FindCase{"no_wrap_backward", 1, "Caller", B, "Id", "none"},
                      FindCase{"backward_enters_the_previous_message_at_its_end", 2, "Rec", B, "1", "Id1"}),
    testsupport::NoteName());

TEST_F(NavigationTest, FindNextPassesOverHiddenMessagesAndTestsTheVisibleOneAfter) {
  NodeTree& tree = Doc().Tree();
  tree.SetHidden(1, true);
  NodeMatcher matcher(Doc(), Query("Rec", true, false, false));
  // Rec2 is hidden: forward from the first message the next visible Rec is Rec3, and backward from
  // Rec3 it is Rec1. Only Id2 has a 2 in its value and it is hidden, so the unfocused search finds
  // nothing.
  EXPECT_EQ(L(FindNext(Doc(), matcher, At(1, "Id"), WalkDirection::Forward, nullptr).hit), "Rec3");
  EXPECT_EQ(L(FindNext(Doc(), matcher, At(3, "Rec"), WalkDirection::Backward, nullptr).hit), "Rec1");
  NodeMatcher anything(Doc(), Query("2", false, true, false));
  EXPECT_EQ(L(FindNext(Doc(), anything, kNoNode, WalkDirection::Forward, nullptr).hit), "none");
  tree.SetHidden(0, true);
  // The first node is hidden: the search without focus starts at the first visible node.
  EXPECT_EQ(L(FindNext(Doc(), matcher, kNoNode, WalkDirection::Forward, nullptr).hit), "Rec3");
}

TEST_F(NavigationTest, MarkHitsMarksHiddenMessagesTooAndCountsOnlyNewMarks) {
  NodeTree& tree = Doc().Tree();
  tree.SetHidden(2, true);
  ToggleMark(tree, At(1, "Id"));
  NodeMatcher matcher(Doc(), Query("id", true, false, false));
  // MarkHits also marks matches in the hidden Rec3; Id1 was already marked, so only Id2 and Id3
  // count as new.
  EXPECT_EQ(MarkHits(Doc(), matcher, nullptr).newlyMarked, 2u);
  for (std::uint32_t message : {1u, 2u, 3u}) EXPECT_TRUE(tree.Node(At(message, "Id")).marked) << message;
}

// ---- Unbuilt messages are built when a walk reaches them

class UnbuiltWalkTest : public DocumentTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(Load(kThreeRecords, Unbuilt()), LoadStatus::Ok);
    // Each test starts with messages whose children are not built yet, checked on node 1.
    ASSERT_FALSE(Doc().Node(1).childrenBuilt);
  }
};

TEST_F(UnbuiltWalkTest, SearchBuildsTheMessagesItEnters) {
  CountingBuilder builder(Doc());
  NodeMatcher matcher(Doc(), Query("three", false, true, false));
  // Going forward with no focus, the search builds each of the three messages as it enters it
  // before finding "three" in Caller3.
  const SearchOutcome forward = FindNext(Doc(), matcher, kNoNode, WalkDirection::Forward, &builder);
  EXPECT_EQ(Label(Doc(), forward.hit), "Caller3");
  EXPECT_EQ(builder.builds, 3);
  NodeMatcher back(Doc(), Query("11", false, true, false));
  // Node 2 is passed as the start; going backward the search reaches Id1, whose value is 11.
  EXPECT_EQ(Label(Doc(), FindNext(Doc(), back, 2, WalkDirection::Backward, &builder).hit), "Id1");
}

TEST_F(UnbuiltWalkTest, WithoutABuilderUnbuiltMessagesHaveNoNodes) {
  NodeMatcher matcher(Doc(), Query("three", false, true, false));
  // Without a builder Caller3 is never created, so "three" is not found.
  EXPECT_EQ(FindNext(Doc(), matcher, kNoNode, WalkDirection::Forward, nullptr).hit, kNoNode);
}

TEST_F(UnbuiltWalkTest, HiddenMessagesAreNotBuiltBySearchButAreByMarking) {
  CountingBuilder builder(Doc());
  Doc().Tree().SetHidden(1, true);
  NodeMatcher matcher(Doc(), Query("Id", true, false, false));
  // The search passes over the hidden Rec2 without building it, while MarkHits builds it and marks
  // an Id in each of the three messages.
  FindNext(Doc(), matcher, 0, WalkDirection::Forward, &builder);
  EXPECT_FALSE(Doc().Node(1).childrenBuilt);
  EXPECT_EQ(MarkHits(Doc(), matcher, &builder).newlyMarked, 3u);
  EXPECT_TRUE(Doc().Node(1).childrenBuilt);
}

TEST_F(UnbuiltWalkTest, StepSameKindBuildsAndARefusedBuildStopsTheWalk) {
  CountingBuilder builder(Doc());
  NodeKinds kinds(Doc().State().namePaths);
  EXPECT_EQ(Label(Doc(), StepSameKind(Doc(), kinds, 0, WalkDirection::Forward, &builder)), "Rec2");
  // Building the first message directly gives Id1 a node to start from.
  ASSERT_EQ(Doc().InitialiseMessage(0, false), LoadStatus::Ok);
  const NodeId id1 = Find(Doc(), 1, "Id");
  EXPECT_EQ(Label(Doc(), StepSameKind(Doc(), kinds, id1, WalkDirection::Forward, &builder)), "Id2");

  struct Refusing : SubtreeBuilder {
    bool Build(NodeId) override { return false; }
  } refusing;
  const NodeId id2 = Find(Doc(), 2, "Id");
  // Reaching the third message needs a build; when the builder refuses, StepSameKind returns
  // kNoNode and FindNext sets stopped.
  EXPECT_EQ(StepSameKind(Doc(), kinds, id2, WalkDirection::Forward, &refusing), kNoNode);
  NodeMatcher matcher(Doc(), Query("Id", true, false, false));
  EXPECT_TRUE(FindNext(Doc(), matcher, id2, WalkDirection::Forward, &refusing).stopped);
}

}  // namespace
}  // namespace result::test
