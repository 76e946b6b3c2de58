/*
 * Tests how ResultDocument loads decoder result XML from memory or from a file. It covers the root
 * check, building each message's node tree at load or on demand, sections that are taken out of
 * the message list, column definitions, progress events, reloading and byte handling. Failures
 * come back as LoadStatus values, and MessageFor turns each value into the text, caption and icon
 * shown to the user. Most tests use the DocumentTest fixture's Load helper with optional
 * LoaderSettings. Others create ResultDocument objects directly to compare loading from memory
 * with loading from a file.
 */
#include "result/column_texts.h"
#include "result/document_texts.h"
#include "result/input_link.h"
#include "result/node_accessors.h"
#include "result/result_document.h"
#include "result/xml_text.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace result::test {
namespace {

const std::string kExample = ExampleDocument();

// A document with n one-line messages.
std::string ManyMessages(int n) {
  std::string xml = "<ASN1_BER_DECODER>";
  for (int i = 0; i < n; ++i)
    xml += "<M pos=\"" + std::to_string(i) + ".0\" datlen=\"0\" lenpos=\"1\" datpos=\"2\"><C pos=\"1.0\">00</C></M>";
  return xml + "</ASN1_BER_DECODER>";
}

// Message nodes take ids 0 to MessageCount-1, so this reads the top-level names in document order.
std::vector<std::string> MessageNames(const ResultDocument& document) {
  std::vector<std::string> names;
  for (NodeId id = 0; id < document.Tree().MessageCount(); ++id)
    names.emplace_back(DisplayName(document.Node(id).element));
  return names;
}

using ResultLoaderTest = DocumentTest;

TEST_F(ResultLoaderTest, LoadsDecoderExample) {
  ASSERT_EQ(Load(kExample), LoadStatus::Ok);
  const DocumentState& state = Doc().State();
  EXPECT_TRUE(state.accepted);
  EXPECT_TRUE(state.loaded);
  EXPECT_EQ(state.resultFileSize, kExample.size());
  EXPECT_TRUE(state.columnDefs.empty());

  const NodeTree& tree = Doc().Tree();
  ASSERT_EQ(tree.MessageCount(), 1u);
  // The example has one message with one INTEGER child, so the tree holds two nodes.
  ASSERT_EQ(tree.Size(), 2u);
  const ResultNode& message = tree.Node(0);
  EXPECT_EQ(message.messageNo, 1u);
  EXPECT_TRUE(message.childrenBuilt);  // a single message is always built
  EXPECT_EQ(message.nodePos, 0);
  EXPECT_EQ(tree.ChildCount(0), 1u);
  const ResultNode& integer = tree.Node(tree.Child(0, 0));
  EXPECT_EQ(integer.messageNo, 1u);
  EXPECT_EQ(integer.nodePos, 2);
  EXPECT_FALSE(integer.marked);
  EXPECT_TRUE(integer.initAllowed);
  EXPECT_FALSE(integer.filterMatched);
  // NamePath joins element names from the message downward with points. The interned form adds
  // _### because the integer carries a value.
  EXPECT_EQ(NamePath(Doc(), 1), "UNIVERSAL_CONSTRUCTED_SEQUENCE.UNIVERSAL_PRIMITIVE_INTEGER");
  EXPECT_EQ(state.namePaths.Text(integer.nameIndex), "UNIVERSAL_CONSTRUCTED_SEQUENCE.UNIVERSAL_PRIMITIVE_INTEGER_###");
}

TEST_F(ResultLoaderTest, RejectsForeignRoot) {
  // Only the root name decides. A near miss such as ASN1_BER_DECODERX, or any other root, gives
  // NotDecoderResult and leaves the document unaccepted, unloaded and empty.
  for (const char* root : {"TESSALYREQUEST", "ASN1_BER_DECODERX", "html"}) {
    const std::string xml = std::string("<") + root + "><A pos=\"0.0\"/></" + root + ">";
    EXPECT_EQ(Load(xml), LoadStatus::NotDecoderResult) << root;
    EXPECT_FALSE(Doc().State().accepted);
    EXPECT_FALSE(Doc().State().loaded);
    EXPECT_EQ(Doc().Tree().Size(), 0u);
  }
  const UserMessage message = MessageFor(LoadStatus::NotDecoderResult);
  EXPECT_EQ(message.text, "The selected input file does not contain an ASN.1 Decoder result !");
  EXPECT_EQ(message.caption, "Error");
  EXPECT_EQ(message.icon, MessageIcon::Error);
}

TEST_F(ResultLoaderTest, AcceptsRootInAnyLetterCase) {
  // The root name is compared without regard to letter case.
  ASSERT_EQ(Load("<asn1_ber_decoder><A pos=\"0.0\"/></asn1_ber_decoder>"), LoadStatus::Ok);
  EXPECT_TRUE(Doc().State().accepted);
  EXPECT_EQ(Doc().Tree().MessageCount(), 1u);
}

TEST_F(ResultLoaderTest, ReportsUnloadableDocuments) {
  const struct {
    const char* xml;
    const char* note;
  } rows[] = {
      {"<ASN1_BER_DECODER><A></ASN1_BER_DECODER>", "not well-formed"},
      {"", "empty file"},
      {"<ASN1_BER_DECODER><A pos=\"12\"/></ASN1_BER_DECODER>", "message pos without point"},
      {"<ASN1_BER_DECODER><A pos=\"x.0\"/></ASN1_BER_DECODER>", "message pos not decimal before the point"},
      {"<ASN1_BER_DECODER><A pos=\".0\"/></ASN1_BER_DECODER>", "message pos with nothing before the point"},
  };
  // Malformed XML, an empty file, and a message pos that is not digits followed by a point all
  // give LoadFailed with an empty tree. A bad message pos fails the whole load, unlike a bad pos
  // below a message.
  for (const auto& row : rows) {
    EXPECT_EQ(Load(row.xml), LoadStatus::LoadFailed) << row.note;
    EXPECT_EQ(Doc().Tree().Size(), 0u) << row.note;
  }
  ResultDocument missing;
  // A path that does not exist also gives LoadFailed.
  EXPECT_EQ(missing.LoadResult(m_folder.Path("does-not-exist.xml")), LoadStatus::LoadFailed);
  const UserMessage message = MessageFor(LoadStatus::LoadFailed);
  EXPECT_EQ(message.text, "Decoder Result could not be loaded !");
  EXPECT_EQ(message.caption, "Error");
}

TEST_F(ResultLoaderTest, BadPositionBelowMessageIsFatalAndLeavesMessageUnbuilt) {
  const std::string xml =
      "<ASN1_BER_DECODER><M pos=\"0.0\" lenpos=\"1\"><A pos=\"2.0\">01</A>"
      "<B pos=\"7\">02</B></M></ASN1_BER_DECODER>";
  // The single message is built at load, and its bad child pos 7 makes that build return
  // InitializationFailed. M stays as a node, with childrenBuilt false and no children.
  EXPECT_EQ(Load(xml), LoadStatus::InitializationFailed);
  EXPECT_FALSE(Doc().Node(0).childrenBuilt);
  EXPECT_EQ(Doc().Tree().ChildCount(0), 0u);
  EXPECT_EQ(Doc().Tree().Size(), 1u);
  const UserMessage message = MessageFor(LoadStatus::InitializationFailed);
  EXPECT_EQ(message.text, "Fatal Initialization Error !");
  EXPECT_EQ(message.caption, "General Error");
  EXPECT_EQ(XmlLoadingErrorMessage().text, "XML loading error");
}

TEST_F(ResultLoaderTest, ThresholdDecidesWhetherMessagesAreBuiltAtLoad) {
  const struct {
    int messages;
    bool iniTree;
    int threshold;
    bool built;
  } rows[] = {
      {500, true, 500, true}, {501, true, 500, false}, {1, false, 500, true},
      {2, false, 500, false}, {3, true, 2, false},     {2, true, 2, true},
  };
  // Messages are built at load only when the second setting is on and the count is at most the
  // threshold: 500 of 500 are built, 501 are not. With the setting off, a single message is still
  // built and two are not.
  for (const auto& row : rows) {
    ASSERT_EQ(Load(ManyMessages(row.messages), LoaderSettings{true, row.iniTree, row.threshold}), LoadStatus::Ok);
    const NodeTree& tree = Doc().Tree();
    ASSERT_EQ(tree.MessageCount(), static_cast<std::uint32_t>(row.messages));
    for (NodeId id = 0; id < tree.MessageCount(); ++id) {
      ASSERT_EQ(tree.Node(id).childrenBuilt, row.built) << row.messages << " message " << id;
      ASSERT_EQ(tree.ChildCount(id), row.built ? 1u : 0u);
      // MayHaveChildren is true for unbuilt messages too, so a view can still offer to expand
      // them.
      ASSERT_TRUE(Doc().MayHaveChildren(id));
    }
    // The Len column has text only for a built message; an unbuilt one shows an empty string.
    EXPECT_EQ(ColumnText(Doc(), 0, static_cast<int>(Column::Len)), row.built ? "0.0" : "");
  }
}

TEST_F(ResultLoaderTest, BuildsOnDemandAndOnlyAllowedVisibleMessages) {
  ASSERT_EQ(Load(ManyMessages(4), LoaderSettings{true, false, 500}), LoadStatus::Ok);
  NodeTree& tree = Doc().Tree();
  // Builds message 2 on demand. Its child records messageNo 3 because message numbers count from
  // 1.
  ASSERT_EQ(Doc().InitialiseMessage(2, false), LoadStatus::Ok);
  EXPECT_TRUE(tree.Node(2).childrenBuilt);
  EXPECT_EQ(tree.Node(tree.Child(2, 0)).messageNo, 3u);

  // Hiding message 1 and clearing initAllowed on message 3 leaves three visible messages, since
  // initAllowed does not affect visibility. kNoNode also counts as visible.
  tree.SetHidden(1, true);
  tree.Node(3).initAllowed = false;
  EXPECT_EQ(Doc().VisibleMessageCount(), 3u);
  EXPECT_FALSE(tree.IsMessageVisible(1));
  EXPECT_TRUE(tree.IsMessageVisible(tree.Child(2, 0)));
  EXPECT_TRUE(tree.IsMessageVisible(kNoNode));
  // Builds only message 0 (2 is already built), skipping hidden 1 and disallowed 3. A message that
  // may not be built reports no possible children.
  ASSERT_EQ(Doc().InitialiseAllMessages(), LoadStatus::Ok);
  EXPECT_TRUE(tree.Node(0).childrenBuilt);
  EXPECT_FALSE(tree.Node(1).childrenBuilt);
  EXPECT_FALSE(tree.Node(3).childrenBuilt);
  EXPECT_FALSE(Doc().MayHaveChildren(3));
}

TEST_F(ResultLoaderTest, ShowRootOffUnwrapsSingleChildWrappers) {
  const std::string xml =
      "<ASN1_BER_DECODER>"
      "<Wrap><Inner pos=\"0.0\" lenpos=\"1\"/></Wrap>"
      "<Pair><P1/><P2/></Pair>"
      "<Tlv lenpos=\"1\"><Only/></Tlv>"
      "<Text>0A</Text>"
      "</ASN1_BER_DECODER>";
  // With the first setting off, Wrap is replaced by its single child Inner. Pair (two children),
  // Tlv (has lenpos) and Text (text only) stay as they are. Inner's 0.0 becomes the message's
  // nodePos.
  ASSERT_EQ(Load(xml, LoaderSettings{false, true, 500}), LoadStatus::Ok);
  EXPECT_EQ(MessageNames(Doc()), (std::vector<std::string>{"Inner", "Pair", "Tlv", "Text"}));
  EXPECT_EQ(Doc().Node(0).nodePos, 0);

  ASSERT_EQ(Load(xml, LoaderSettings{true, true, 500}), LoadStatus::Ok);
  EXPECT_EQ(MessageNames(Doc()), (std::vector<std::string>{"Wrap", "Pair", "Tlv", "Text"}));
}

TEST_F(ResultLoaderTest, SectionsAreNotMessages) {
  const std::string xml =
      "<ASN1_BER_DECODER>"
      "<A pos=\"0.0\"/>"
      "<tessalyRequestInputData><TESSALY_ORDER><PDU><MESSAGEBODY>0102</MESSAGEBODY></PDU></TESSALY_ORDER></"
      "tessalyRequestInputData>"
      "<TessalyRequestAddInfo><T1>first</T1></TessalyRequestAddInfo>"
      "<B pos=\"1.0\"/>"
      "<TESSALYREQUESTINPUTDATA><TESSALY_ORDER><PDU><MESSAGEBODY>a b "
      "c</MESSAGEBODY></PDU></TESSALY_ORDER></TESSALYREQUESTINPUTDATA>"
      "<tessalyrequestaddinfo><T1>second</T1></tessalyrequestaddinfo>"
      "<TESSALY_INFORMATION/>"
      "<tessaly_information/>"
      "</ASN1_BER_DECODER>";
  // The input-data and add-info sections are recognised in any letter case and removed from the
  // message list. Later sections replace earlier ones: the whitespace in a b c is dropped, the hex
  // comes back as 0abc, and the text table holds second.
  ASSERT_EQ(Load(xml), LoadStatus::Ok);
  // TESSALY_INFORMATION is matched exactly while sorting, so the lower-case one is a message.
  EXPECT_EQ(MessageNames(Doc()), (std::vector<std::string>{"A", "B", "tessaly_information"}));
  EXPECT_EQ(MessageInputHex(Doc(), 1), "0abc");
  EXPECT_EQ(NodeText(Doc().State().textTable.first_child()), "second");
}

TEST_F(ResultLoaderTest, ColumnsComeOnlyFromFirstChildInformationBlock) {
  const char* head =
      "<TESSALY_INFORMATION><PRE_PROCESSOR_ADDITIONAL_INFO>"
      "<Time WIDTH=\"12\">t</Time><Cell colwidth=\"x\" width=\"9\"/><Plain a=\"1\"/>"
      "</PRE_PROCESSOR_ADDITIONAL_INFO></TESSALY_INFORMATION>";
  // The information block is the root's first child, so its elements become three column
  // definitions titled by element name. Time's WIDTH of 12 gives 12, and Plain, which has no width
  // attribute, gives 0. The block itself is not a message.
  ASSERT_EQ(Load(std::string("<ASN1_BER_DECODER>") + head + "<A pos=\"0.0\"/></ASN1_BER_DECODER>"), LoadStatus::Ok);
  const std::vector<pugi::xml_node>& defs = Doc().State().columnDefs;
  ASSERT_EQ(defs.size(), 3u);
  EXPECT_EQ(ColumnTitle(defs[0]), "Time");
  EXPECT_EQ(ColumnWidthChars(defs[0]), 12);
  EXPECT_EQ(ColumnWidthChars(defs[1]), 0);  // the first WIDTH attribute is not decimal
  EXPECT_EQ(ColumnWidthChars(defs[2]), 0);
  EXPECT_EQ(MessageNames(Doc()), std::vector<std::string>{"A"});

  // The same block placed after a message yields no columns.
  ASSERT_EQ(Load(std::string("<ASN1_BER_DECODER><A pos=\"0.0\"/>") + head + "</ASN1_BER_DECODER>"), LoadStatus::Ok);
  EXPECT_TRUE(Doc().State().columnDefs.empty());

  // A lower-case inner element name yields no columns either.
  ASSERT_EQ(Load("<ASN1_BER_DECODER><TESSALY_INFORMATION><pre_processor_additional_info><C width=\"3\"/>"
                 "</pre_processor_additional_info></TESSALY_INFORMATION><A pos=\"0.0\"/></ASN1_BER_DECODER>"),
            LoadStatus::Ok);
  EXPECT_TRUE(Doc().State().columnDefs.empty());
}

TEST_F(ResultLoaderTest, WhitespaceOnlyTextIsNotContent) {
  const std::string xml = CrLfLines({"<ASN1_BER_DECODER>", "  <M pos=\"0.0\" lenpos=\"1\" datpos=\"2\">",
                                     "    <NULL pos=\"2.0\" lenpos=\"3\" datpos=\"4\">  </NULL>",
                                     "    <I pos=\"4.0\">01</I>", "  </M>", "</ASN1_BER_DECODER>"});
  // The lines end in CR LF and are indented. The whitespace-only text makes NULL a leaf with value
  // " " and no children, and its interned path has no _### suffix.
  ASSERT_EQ(Load(xml), LoadStatus::Ok);
  ASSERT_EQ(Doc().Tree().ChildCount(0), 2u);
  const NodeId null = Doc().Tree().Child(0, 0);
  EXPECT_EQ(ValueText(Doc().Node(null).element), " ");
  EXPECT_EQ(Doc().Tree().ChildCount(null), 0u);
  EXPECT_EQ(NamePath(Doc(), null), "M.NULL");
  EXPECT_EQ(Doc().State().namePaths.Text(Doc().Node(null).nameIndex), "M.NULL");
}

TEST_F(ResultLoaderTest, ReportsProgress) {
  struct Recorder : LoadProgress {
    std::vector<std::string> events;
    void ParserState(result::XmlParserState state) override {
      events.push_back("state " + std::to_string(static_cast<int>(state)));
    }
    void MessageCreated(std::uint32_t no) override { events.push_back("message " + std::to_string(no)); }
    void BuildStarted(std::uint32_t max) override { events.push_back("gauge " + std::to_string(max)); }
    void MessageBuilding(std::uint32_t no, bool gauge) override {
      events.push_back("build " + std::to_string(no) + (gauge ? " gauge" : ""));
    }
  } recorder;
  // SetProgress has to come before LoadResult, so the fixture's document is first replaced by a
  // fresh one. The recorder then sees the five parser states in order, one creation event per
  // message, the gauge maximum of 2, and one build event per message, each with the gauge flag
  // set.
  m_document.emplace();
  Doc().SetProgress(&recorder);
  ASSERT_EQ(Doc().LoadResult(m_folder.Write("two.xml", ManyMessages(2))), LoadStatus::Ok);
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"state 0", "state 1", "state 2", "state 3", "state 4", "message 1", "message 2",
                                      "gauge 2", "build 1 gauge", "build 2 gauge"}));
}

TEST_F(ResultLoaderTest, ReloadReplacesEverything) {
  ASSERT_EQ(Load(ManyMessages(3)), LoadStatus::Ok);
  const std::filesystem::path second = m_folder.Write("second.xml", kExample);
  // Loading a second file replaces the tree, the interned name paths (2 from the example) and the
  // resultFile path.
  ASSERT_EQ(Doc().LoadResult(second), LoadStatus::Ok);
  EXPECT_EQ(Doc().Tree().MessageCount(), 1u);
  EXPECT_EQ(Doc().State().resultFile, second);
  EXPECT_EQ(Doc().State().namePaths.Size(), 2u);
  // While loaded is set, building the messages again changes nothing.
  ASSERT_EQ(Doc().BuildMessages(), LoadStatus::Ok);
  EXPECT_EQ(Doc().Tree().Size(), 2u);
}

TEST_F(ResultLoaderTest, MemoryAndFileLoadTheSameBytesAlike) {
  using namespace std::string_literals;
  const struct {
    std::string xml;
    const char* note;
  } rows[] = {
      {kExample, "decoder document"},
      {"<ASN1_BER_DECODER/\0>"s, "NUL where the empty root's closing bracket belongs"},
      {"<A/\0\0\0>"s, "NUL in a foreign root's tag"},
      {"<ASN1_BER_DECODER><M pos=\"0.0\"/>\0</ASN1_BER_DECODER>"s, "NUL between elements"},
      {"<ASN1_BER_DECODER><M pos=\"0.0\"/></ASN1_BER_DECODER>\0"s, "NUL after the root"},
  };
  // Embedded NUL bytes must not make memory and file loading differ. Both must return the same
  // status and tree size, and resultFileSize counts the NULs too.
  for (const auto& row : rows) {
    ResultDocument fromMemory;
    ResultDocument fromFile;
    const LoadStatus memoryStatus = fromMemory.LoadResultText(row.xml);
    EXPECT_EQ(fromFile.LoadResult(m_folder.Write("same.xml", row.xml)), memoryStatus) << row.note;
    EXPECT_EQ(fromFile.Tree().Size(), fromMemory.Tree().Size()) << row.note;
    EXPECT_EQ(fromFile.State().resultFileSize, row.xml.size()) << row.note;
    EXPECT_EQ(fromMemory.State().resultFileSize, row.xml.size()) << row.note;
  }
}

TEST_F(ResultLoaderTest, ReadsEightBitFilesAsLatin1) {
  // Byte E9 is not UTF-8 on its own; the file is 8-bit text, so it is U+00E9.
  ASSERT_EQ(Load("<ASN1_BER_DECODER><A pos=\"0.0\" dr=\"caf\xE9\"/></ASN1_BER_DECODER>"), LoadStatus::Ok);
  EXPECT_EQ(DescriptionText(Doc().Node(0).element), "caf\xC3\xA9");
  // Text that is already valid UTF-8 is read unchanged.
  ASSERT_EQ(Load("<ASN1_BER_DECODER><A pos=\"0.0\" dr=\"caf\xC3\xA9\"/></ASN1_BER_DECODER>"), LoadStatus::Ok);
  EXPECT_EQ(DescriptionText(Doc().Node(0).element), "caf\xC3\xA9");
}

}  // namespace
}  // namespace result::test
