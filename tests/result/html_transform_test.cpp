// The web page written by TransformToHtml with the built-in stylesheet, read back
// with libxml2's HTML parser.
#include "result/html_transform.h"
#include "support/param_names.h"
#include "support/temp_folder.h"
#include "test_files.h"

#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace result::test {
namespace {

using testsupport::NoteName;

// A parsed page and XPath queries on it.
class HtmlPage {
 public:
  // Parses the page text in memory with no network access, forcing UTF-8 and silencing parser
  // errors and warnings; when parsing fails m_doc stays null, Ok() reports false and every query
  // finds nothing.
  explicit HtmlPage(const std::string& html)
      : m_doc(htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                             HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING)) {}
  ~HtmlPage() { xmlFreeDoc(m_doc); }
  // Copying is deleted because the object owns m_doc and frees it in the destructor; a copy would
  // free the same tree twice.
  HtmlPage(const HtmlPage&) = delete;
  HtmlPage& operator=(const HtmlPage&) = delete;

  bool Ok() const { return m_doc != nullptr; }

  // The string value of each node the expression selects, in document order.
  std::vector<std::string> Values(const std::string& xpath) const {
    // Each selected node becomes its xmlNodeGetContent text: an attribute node gives its value, an
    // element gives all its descendant text joined, so a span with a nested pos span yields both
    // texts.
    std::vector<std::string> values;
    ForEach(xpath, [&](xmlNodePtr node) { values.push_back(Content(node)); });
    return values;
  }

  // Builds the full list of strings only to count it; fine for the small pages these tests query.
  std::size_t Count(const std::string& xpath) const { return Values(xpath).size(); }

  // Each drawn node as its images (names without ".gif") and its name, e.g. "c e INTEGER".
  std::vector<std::string> NodeRows() const {
    // A div with a direct child div of class content is a structure node and is read inside that
    // div; any other node div is a leaf and is read directly. Images go first, space separated,
    // and the name follows, so a leaf message with no images gives just its name, e.g. "L".
    std::vector<std::string> rows;
    ForEach("//div[@class='node']", [&](xmlNodePtr node) {
      std::string row;
      std::string name;
      const xmlNodePtr content = FirstChild(node, "div", "content");
      // For a structure node the name is a b element for a message or a bare text node after the
      // link for deeper nodes, so bare text counts only here.
      const bool structure = content != nullptr;
      // Looks only at direct children of the chosen parent, plus images one level down inside a
      // link, which is where the connector images of a structure node sit.
      auto addImages = [&](xmlNodePtr parent) {
        for (xmlNodePtr child = parent->children; child != nullptr; child = child->next) {
          if (IsElement(child, "img")) {
            std::string src = Attribute(child, "src");
            // Drops the last four characters, the ".gif", so "em.gif" becomes "em".
            row += src.substr(0, src.size() - 4) + " ";
          } else if (IsElement(child, "a")) {
            // A structure node's images are wrapped in its nodelink anchor, e.g. <a ...><img
            // src="em.gif"><img src="fm.gif"></a>S gives "em fm S".
            for (xmlNodePtr image = child->children; image != nullptr; image = image->next)
              if (IsElement(image, "img")) {
                std::string src = Attribute(image, "src");
                row += src.substr(0, src.size() - 4) + " ";
              }
          } else if (IsElement(child, "b") || (structure && child->type == XML_TEXT_NODE)) {
            // For leaf rows bare text is skipped, so whitespace between the spans never joins the
            // name; only the text span supplies it.
            name += Content(child);
          } else if (IsElement(child, "span") && Attribute(child, "class") == "text" && child->children != nullptr) {
            // The name's text ends in ':' when no pos follows it.
            std::string text = Content(child->children);
            if (text.ends_with(':')) text.pop_back();
            name += text;
          }
        }
      };
      // Structure rows read from the content div, leaf rows from the node div itself.
      addImages(structure ? content : node);
      // Example for a leaf: <img src="e.gif"><span class="text">A:</span> gives row "e " and name
      // "A", so "e A".
      rows.push_back(row + name);
    });
    return rows;
  }

  // xmlNodeGetContent hands back a newly allocated string that is freed with xmlFree after
  // copying; a null result becomes an empty string.
  static std::string Content(xmlNodePtr node) {
    xmlChar* text = xmlNodeGetContent(node);
    std::string value = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return value;
  }

 private:
  // Runs one XPath query and calls visit on each selected node in node-set order; a null document,
  // a failed evaluation or an empty node-set all visit nothing.
  template <class Visit>
  void ForEach(const std::string& xpath, Visit visit) const {
    if (m_doc == nullptr) return;
    // A new context per query keeps the const queries independent; both context and result are
    // freed before returning, and the visited node pointers stay valid because they belong to
    // m_doc.
    xmlXPathContextPtr context = xmlXPathNewContext(m_doc);
    xmlXPathObjectPtr found = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath.c_str()), context);
    if (found != nullptr && found->nodesetval != nullptr)
      for (int i = 0; i < found->nodesetval->nodeNr; ++i) visit(found->nodesetval->nodeTab[i]);
    xmlXPathFreeObject(found);
    xmlXPathFreeContext(context);
  }

  // True only for an element node whose name matches exactly; text, comment and attribute nodes
  // are never matched.
  static bool IsElement(xmlNodePtr node, const char* name) {
    return node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
  }
  static std::string Attribute(xmlNodePtr node, const char* name) {
    // A missing attribute yields an empty string, so callers can compare a class against a literal
    // without a null check.
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
  }
  // Only direct children are searched and the first match wins; the class attribute must equal cls
  // as a whole string.
  static xmlNodePtr FirstChild(xmlNodePtr node, const char* name, const char* cls) {
    for (xmlNodePtr child = node->children; child != nullptr; child = child->next)
      if (IsElement(child, name) && Attribute(child, "class") == cls) return child;
    return nullptr;
  }

  // Owned by this object; null when the page could not be parsed.
  xmlDocPtr m_doc;
};

// Writes the document into a fresh folder and transforms it; the page's text, empty
// when the transform failed.
struct Transformed {
  // The result TransformToHtml returned for the message-by-message run.
  bool ok;
  // The bytes read back from the target file after the run.
  std::string html;
};

// Where two texts first differ, for a failure message that does not print whole pages.
std::string FirstDifference(const std::string& got, const std::string& expected) {
  // The four-iterator mismatch stops at the end of the shorter text, so at always lies within got.
  const auto [at, ignored] = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
  // Equals got.size() when got is a prefix of expected or both are equal.
  const std::size_t offset = static_cast<std::size_t>(at - got.begin());
  // Starts the excerpt up to 60 bytes before the difference, clamped at 0; e.g. offset 100 shows
  // bytes 40 to 159 of each text. The offset never exceeds the shorter text, so both substr calls
  // start inside their string.
  const std::size_t from = offset < 60 ? 0 : offset - 60;
  return "sizes " + std::to_string(got.size()) + " / " + std::to_string(expected.size()) + ", first difference at " +
         std::to_string(offset) + ":\n  " + got.substr(from, 120) + "\n  " + expected.substr(from, 120);
}

// Every page these tests look at is also made from the whole document in one run of
// the stylesheet: the page made message by message must come out the same, byte for byte,
// and fail where that one fails.
Transformed TransformText(std::string_view document) {
  // Each call makes its own TempFolder, which lets two threads call this at once without sharing
  // files.
  TempFolder folder("html_transform_test");
  const std::filesystem::path source = folder.Write("result.xml", document);
  const std::filesystem::path target = folder.Root() / "TsResult.html";
  const std::filesystem::path reference = folder.Root() / "whole.html";
  // Uses the built-in stylesheet, the one TreeViewStylesheet returns, written to TsResult.html.
  const bool ok = TransformToHtml(source, target);
  // Both runs must agree on success or failure, so a document that breaks one run must break the
  // other.
  EXPECT_EQ(TransformWholeDocumentToHtml(source, reference, TreeViewStylesheet()), ok);
  // Both files are read even after a failure, so a failed run must leave the two readings equal
  // too.
  const std::string html = ReadFile(target);
  const std::string whole = ReadFile(reference);
  // EXPECT_TRUE with the FirstDifference message instead of EXPECT_EQ, so a mismatch prints a
  // short excerpt rather than two whole pages.
  EXPECT_TRUE(html == whole) << FirstDifference(html, whole);
  // A non-fatal check above lets the caller's own checks still run when the pages differ.
  return {ok, html};
}

std::string Wrapped(std::string_view items) {
  // The root tag "<ASN1_BER_DECODER>" is 18 bytes, a count the block-boundary test relies on.
  return "<ASN1_BER_DECODER>" + std::string(items) + "</ASN1_BER_DECODER>";
}

// --- Tree lines, connectors and which elements are drawn ---------------------------

struct TreeCase {
  // Shown as the parameter's name through PrintTo.
  const char* note;
  std::string document;
  // One NodeRows string per drawn node, in document order.
  std::vector<std::string> rows;
};

// Lets gtest print a failing parameter as its note instead of dumping the document bytes.
void PrintTo(const TreeCase& row, std::ostream* os) {
  *os << row.note;
}

class TreeLinesTest : public ::testing::TestWithParam<TreeCase> {};

TEST_P(TreeLinesTest, DrawsEachNodeWithItsLinesAndConnector) {
  const Transformed page = TransformText(GetParam().document);
  ASSERT_TRUE(page.ok);
  const HtmlPage html(page.html);
  ASSERT_TRUE(html.Ok());
  // The whole row list must match, so an extra or missing node fails as well as a wrong image.
  EXPECT_EQ(html.NodeRows(), GetParam().rows);
}

// Trace of the depth-two case: A is not M's last child, so "b A"; S is a structure node with later
// siblings, so "bm fm S"; B sits under S, which has later siblings, so a continuing "c" line
// precedes "e B"; T is last, so "em fm T", and D under it gets a blank "s" line: "s e D".
INSTANTIATE_TEST_SUITE_P(
    Page, TreeLinesTest,
    ::testing::Values(
        TreeCase{"root and sections are never nodes",
                 Wrapped("<TESSALY_INFORMATION><PRE_PROCESSOR_ADDITIONAL_INFO><T>1</T></PRE_PROCESSOR_ADDITIONAL_INFO>"
                         "</TESSALY_INFORMATION><tessalyRequestInputData><X>1</X></tessalyRequestInputData>"
                         "<TESSALYREQUESTADDINFO><k>v</k></TESSALYREQUESTADDINFO><M><A>1</A></M>"),
                 {"fm M", "e A"}},
        TreeCase{"depth two: b before the last, e and em for the last",
                 Wrapped("<M><A>1</A><S><B>2</B></S><C>3</C><T><D>4</D></T></M>"),
                 {"fm M", "b A", "bm fm S", "c e B", "b C", "em fm T", "s e D"}},
        TreeCase{"depth three and four: c under a node with later siblings, s under a last one",
                 Wrapped("<M><S><T><A>1</A><B>2</B></T><U><V><C>3</C></V></U></S><W><D>4</D></W></M>"),
                 {"fm M", "bm fm S", "c bm fm T", "c c b A", "c c e B", "c em fm U", "c s em fm V", "c s s e C",
                  "em fm W", "s e D"}},
        TreeCase{"messages and leaf messages have no lines; text between elements does not count",
                 Wrapped("<M>\r\n<A>1</A>\r\n</M>\r\n<L>leaf</L>\r\n<N>\r\n<B>2</B>\r\n<C>3</C>\r\n</N>\r\n"),
                 {"fm M", "e A", "L", "fm N", "b B", "e C"}},
        TreeCase{"an empty element is a leaf", Wrapped("<M><E/><F pos=\"1.0\"/></M>"), {"fm M", "b E", "e F"}}),
    NoteName());

TEST(HtmlPageTest, NumbersNodesAndMessagesInDocumentOrder) {
  // Six structure nodes here: M1, A, M2, C, D, M3. The leaves B, L, E and F, the leaf message Leaf
  // and the TESSALY_INFORMATION section get no node number.
  const Transformed page =
      TransformText(Wrapped("<M1><A><B>1</B></A><L>2</L></M1><TESSALY_INFORMATION/><Leaf>x</Leaf>"
                            "<M2><C><D><E>3</E></D></C></M2><M3><F>4</F></M3>"));
  ASSERT_TRUE(page.ok);
  const HtmlPage html(page.html);
  // node ids count structure nodes only, from node1 upward in document order.
  EXPECT_EQ(html.Values("//a[@name='nodelink']/@id"),
            (std::vector<std::string>{"node1", "node2", "node3", "node4", "node5", "node6"}));
  // Messages carry their name in a b element, deeper structure nodes as the text right after their
  // link; the union returns both kinds in document order.
  EXPECT_EQ(html.Values("//a[@name='nodelink']/following-sibling::text()[1] | //a/following-sibling::b"),
            (std::vector<std::string>{"M1", "A", "M2", "C", "D", "M3"}));
  // pdu ids count only messages with children, so Leaf gets none and the three get pdu1 to pdu3.
  EXPECT_EQ(html.Values("//span[@class='pdu']/@id"), (std::vector<std::string>{"pdu1", "pdu2", "pdu3"}));
  EXPECT_EQ(html.Values("//span[@class='pdu']/preceding-sibling::b"), (std::vector<std::string>{"M1", "M2", "M3"}));
  // One addinfo span per message with children, the same three as the pdu spans.
  EXPECT_EQ(html.Count("//span[@class='addinfo']"), 3u);
  // Every link points nowhere; xmltree.js handles the click.
  EXPECT_EQ(html.Values("//a[@href!='#x']"), std::vector<std::string>{});
}

// The counters belong to each transform: pages made at the same time on two threads
// are numbered from 1 each, like a page made alone.
TEST(HtmlPageTest, ConcurrentTransformsCountForThemselves) {
  std::string items;
  // Each item holds two structure nodes, M and S, so 300 items number nodes up to node600 and
  // messages up to pdu300.
  for (int i = 0; i < 300; ++i) items += "<M><S><A>1</A></S><B>2</B></M>";
  const std::string document = Wrapped(items);
  const Transformed alone = TransformText(document);
  ASSERT_TRUE(alone.ok);
  // Checks the highest numbers exist in the page made alone, so the concurrent pages below have
  // something worth matching.
  ASSERT_NE(alone.html.find("id=\"node600\""), std::string::npos);
  ASSERT_NE(alone.html.find("id=\"pdu300\""), std::string::npos);
  Transformed first{false, {}};
  Transformed second{false, {}};
  // The second transform runs on another thread while this thread runs the first, so both
  // transforms are in progress together.
  std::thread other([&] { second = TransformText(document); });
  first = TransformText(document);
  other.join();
  // Byte equality with the lone page shows neither run's counters advanced the other's.
  EXPECT_EQ(first.html, alone.html);
  EXPECT_EQ(second.html, alone.html);
}

// --- Attributes, values and colour swatches ------------------------------------------

struct MarkupCase {
  const char* note;
  std::string items;
  // Searched as a substring, so it pins the order and spelling of the attributes it shows.
  std::string markup;  // expected byte for byte in the page
};

void PrintTo(const MarkupCase& row, std::ostream* os) {
  *os << row.note;
}

class NodeMarkupTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(NodeMarkupTest, WritesTheNode) {
  const Transformed page = TransformText(Wrapped(GetParam().items));
  ASSERT_TRUE(page.ok);
  // The whole page is printed on failure so the actual markup can be compared by eye.
  EXPECT_NE(page.html.find(GetParam().markup), std::string::npos) << page.html;
}

// In the first case dr=" (m)" becomes a textadd span whose text gains one more leading space,
// linkid becomes data-link and textid data-info; the column case joins the three values with " -
// ", so the empty U leaves "10:00 -  - x y" inside " [" and "]  ".
INSTANTIATE_TEST_SUITE_P(
    Page, NodeMarkupTest,
    ::testing::Values(
        MarkupCase{"message with attributes in their order",
                   "<M pos=\"0.0\" lenpos=\"1\" dr=\" (m)\" linkid=\"L1\" textid=\"T1\"><A>1</A></M>",
                   "<div class=\"node\"><div class=\"content\"><a name=\"nodelink\" href=\"#x\" id=\"node1\">"
                   "<img src=\"fm.gif\"></a><span class=\"addinfo\"></span><b>M</b>"
                   "<span id=\"pdu1\" class=\"pdu\"></span> <span class=\"pos\">[0.0]</span>"
                   "<span class=\"textadd\">  (m)</span><span class=\"link\" data-link=\"L1\"></span>"
                   "<span class=\"textinfo\" data-info=\"T1\"></span></div>"},
        MarkupCase{"deeper structure node, pos among the others",
                   "<M><S linkid2=\"K\" pos=\"3.0\" datlen=\"2\"><A>1</A></S></M>",
                   "<a name=\"nodelink\" href=\"#x\" id=\"node2\"><img src=\"em.gif\"><img src=\"fm.gif\"></a>S"
                   "<span class=\"link\" data-link=\"K\"></span> <span class=\"pos\">[3.0]</span></div>"},
        MarkupCase{"leaf: pos inside the name, other attributes after the value",
                   "<M><A textid=\"T\" pos=\"2.0\" drx=\" (5)\" datpos=\"4\">05</A></M>",
                   "<div class=\"node\"><img src=\"e.gif\"><span class=\"text\">A<span class=\"pos\"> [2.0]</span>:"
                   "</span><span class=\"textval\">05</span><span class=\"textinfo\" data-info=\"T\"></span>"
                   "<span class=\"textadd\">  (5)</span></div>"},
        MarkupCase{"leaf without pos", "<M><A>x</A></M>",
                   "<span class=\"text\">A:</span><span class=\"textval\">x</span></div>"},
        MarkupCase{
            "add-info entries with blanks as tildes",
            "<TessalyRequestAddInfo><info>a b  c</info><K_2>z</K_2></TessalyRequestAddInfo>",
            "<div class=\"addinfoentry\" id=\"info\">a~b~~c</div><div class=\"addinfoentry\" id=\"K_2\">z</div>"},
        MarkupCase{"column values for the next message",
                   "<TESSALY_INFORMATION><Pre_Processor_Additional_Info><T>10:00</T><U/><V>x y</V>"
                   "</Pre_Processor_Additional_Info></TESSALY_INFORMATION>",
                   "<span class=\"setaddinfo\" data-addinfo=\" [10:00 -  - x y]  \"></span>"},
        MarkupCase{"decoder statistics, names in any letter case",
                   "<Tessaly_Information><decoder_statistics><input_data_length>7</input_data_length>"
                   "<ANALYZED_DATA_LENGTH>5</ANALYZED_DATA_LENGTH><Error_Code>300</Error_Code>"
                   "<ERROR_DESCRIPTION>bad end</ERROR_DESCRIPTION></decoder_statistics></Tessaly_Information>",
                   "<span class=\"statistics\" data-input=\"7\" data-analyzed=\"5\" data-code=\"300\" "
                   "data-description=\"bad end\"></span>"},
        MarkupCase{"input data section draws nothing",
                   "<A>1</A><TessalyRequestInputData>3003020105</TessalyRequestInputData><B>2</B>",
                   "<span class=\"textval\">1</span></div><div class=\"node\"><span class=\"text\">B:"}),
    NoteName());

struct SwatchCase {
  const char* note;
  std::string leaf;
  // The data-color values expected in document order; empty when no swatch may appear.
  std::vector<std::string> colors;
};

void PrintTo(const SwatchCase& row, std::ostream* os) {
  *os << row.note;
}

class SwatchTest : public ::testing::TestWithParam<SwatchCase> {};

TEST_P(SwatchTest, ColoursOnlySixHexDigits) {
  // The leaf goes inside a message M, so it is drawn as a leaf node with a textval span.
  const Transformed page = TransformText(Wrapped("<M>" + GetParam().leaf + "</M>"));
  ASSERT_TRUE(page.ok);
  const HtmlPage html(page.html);
  EXPECT_EQ(html.Values("//span[@class='swatch']/@data-color"), GetParam().colors);
  // A swatch follows the value it paints.
  EXPECT_EQ(html.Count("//span[@class='swatch'][preceding-sibling::span[1][@class='textval']]"),
            GetParam().colors.size());
}

// A Color value is read as pairs in blue, green, red order and the pairs are reversed: 0A1B2C
// becomes #2C1B0A, and the letter case is kept. RGB_Intensity keeps its pairs as they are.
// Anything but exactly six hex digits, any other name, or a structure node gets no swatch.
INSTANTIATE_TEST_SUITE_P(
    Page, SwatchTest,
    ::testing::Values(SwatchCase{"Color is stored blue green red", "<Color>0A1B2C</Color>", {"#2C1B0A"}},
                      SwatchCase{"Color in lower case", "<Color>a0b1c2</Color>", {"#c2b1a0"}},
                      SwatchCase{"RGB_Intensity keeps its order", "<RGB_Intensity>123abc</RGB_Intensity>", {"#123abc"}},
                      SwatchCase{"five digits", "<Color>12345</Color>", {}},
                      SwatchCase{"seven digits", "<RGB_Intensity>1234567</RGB_Intensity>", {}},
                      SwatchCase{"not hex", "<Color>12345G</Color>", {}},
                      SwatchCase{"blanks around", "<Color> 123456</Color>", {}},
                      SwatchCase{"another name", "<Colour>123456</Colour>", {}},
                      SwatchCase{"a structure node named Color", "<Color><A>123456</A></Color>", {}}),
    NoteName());

// --- Document values never become script --------------------------------------------

TEST(HtmlPageTest, HostileValuesStayText) {
  // Written with entity references so the document stays well-formed; the parser turns them into
  // the raw markup held in text.
  const std::string hostile = "&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;\"'&lt;javascript:alert(2)";
  // Put into every attribute the stylesheet turns into page markup: dr, linkid, textid and pos.
  const std::string attribute = "&quot;' onclick=&quot;alert(3)&quot; javascript:alert(4)&lt;/script&gt;";
  const std::string document = Wrapped("<TESSALY_INFORMATION><PRE_PROCESSOR_ADDITIONAL_INFO><T>" + hostile +
                                       "</T></PRE_PROCESSOR_ADDITIONAL_INFO></TESSALY_INFORMATION>"
                                       "<TessalyRequestAddInfo><info>" +
                                       hostile +
                                       "</info></TessalyRequestAddInfo>"
                                       "<M dr=\"" +
                                       attribute + "\" linkid=\"" + attribute + "\" textid=\"" + attribute +
                                       "\" pos=\"" + attribute + "\"><A>" + hostile + "</A><RGB_Intensity>" + hostile +
                                       "</RGB_Intensity></M>"
                                       "<TESSALY_INFORMATION><DECODER_STATISTICS><ERROR_DESCRIPTION>" +
                                       hostile + "</ERROR_DESCRIPTION></DECODER_STATISTICS></TESSALY_INFORMATION>");
  // What hostile reads as once the XML parser has resolved its entities, and so what the page must
  // show as text.
  const std::string text = "</script><script>alert(1)</script>\"'<javascript:alert(2)";
  // What attribute reads as once parsed.
  const std::string value = "\"' onclick=\"alert(3)\" javascript:alert(4)</script>";

  const Transformed page = TransformText(document);
  ASSERT_TRUE(page.ok);
  const HtmlPage html(page.html);
  // Exactly three script elements: the xmltree.js reference with no content and the page's two
  // fixed inline scripts, so no value became a script.
  EXPECT_EQ(html.Values("//script"), (std::vector<std::string>{"", "ShowHint();", "window.focus(); WaitOff();"}));
  EXPECT_EQ(html.Values("//script/@src"), std::vector<std::string>{"xmltree.js"});
  // No event-handler attribute, style attribute or embedding element anywhere in the page.
  EXPECT_EQ(html.Count("//@*[starts-with(name(), 'on')] | //@style | //iframe | //object | //embed"), 0u);
  // The only href values are the stylesheet link and the "#x" of the one node link.
  EXPECT_EQ(html.Values("//@href"), (std::vector<std::string>{"main.css", "#x"}));
  // Every src is a tree image or the page script, so no value reached a src.
  EXPECT_EQ(html.Count("//@src[not(contains(., '.gif')) and . != 'xmltree.js']"), 0u);

  // Each value arrives whole, as text or data, where the page script reads it.
  EXPECT_EQ(html.Values("//span[@class='textval']"), (std::vector<std::string>{text, text}));
  EXPECT_EQ(html.Values("//div[@class='addinfoentry']"), std::vector<std::string>{text});
  // The single add-info column value appears inside the " [" and "]  " framing that the column
  // markup case also shows.
  EXPECT_EQ(html.Values("//span[@class='setaddinfo']/@data-addinfo"), std::vector<std::string>{" [" + text + "]  "});
  EXPECT_EQ(html.Values("//span[@class='statistics']/@data-description"), std::vector<std::string>{text});
  EXPECT_EQ(html.Values("//span[@class='link']/@data-link"), std::vector<std::string>{value});
  EXPECT_EQ(html.Values("//span[@class='textinfo']/@data-info"), std::vector<std::string>{value});
  // The textadd span's text is the dr value with one blank put in front of it.
  EXPECT_EQ(html.Values("//span[@class='textadd']"), std::vector<std::string>{" " + value});
  // A message's pos stands inside brackets in the content div.
  EXPECT_EQ(html.Values("//div[@class='content']/span[@class='pos']"), std::vector<std::string>{"[" + value + "]"});
  // The RGB_Intensity value is no colour, so no swatch is drawn.
  EXPECT_EQ(html.Count("//span[@class='swatch']"), 0u);
}

// The add-info text with blanks; kept out of the row above so that the tilde rule
// does not hide an escaping fault.
TEST(HtmlPageTest, AddInfoKeyAndTextAreEscaped) {
  const Transformed page =
      TransformText(Wrapped("<TessalyRequestAddInfo><k>a&lt;b&gt; &amp;&quot;c</k></TessalyRequestAddInfo>"));
  ASSERT_TRUE(page.ok);
  // In the page < and > stay escaped as &lt; and &gt;, & as &amp;, the quote is written bare as
  // text, and the blank becomes a tilde.
  EXPECT_NE(page.html.find("<div class=\"addinfoentry\" id=\"k\">a&lt;b&gt;~&amp;\"c</div>"), std::string::npos);
}

// --- The page around the tree ---------------------------------------------------------

// sha256 of the bytes, base64, by the openssl command.
std::string Sha256Base64(const std::string& bytes) {
  TempFolder folder("html_transform_test");
  const std::filesystem::path file = folder.Write("script.js", bytes);
  // -binary passes the raw digest on to base64, and -A keeps the base64 on one line with no line
  // break, matching the form a CSP hash needs.
  const std::string command = "openssl dgst -sha256 -binary '" + file.string() + "' | openssl base64 -A";
  // pclose closes the pipe when pipe goes out of scope; if popen fails the pointer is null, the
  // loop is skipped and the empty result makes the hash comparison fail.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
  std::string out;
  char buffer[256];
  std::size_t got = 0;
  while (pipe && (got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, got);
  return out;
}

TEST(HtmlPageTest, PageFrameAndScriptHashes) {
  const Transformed page = TransformText(Wrapped("<M><A>1</A></M>"));
  ASSERT_TRUE(page.ok);
  // The page must start with these exact bytes, so the doctype, head and charset meta come first
  // with nothing before them.
  EXPECT_TRUE(page.html.starts_with("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">")) << page.html;
  const HtmlPage html(page.html);
  EXPECT_EQ(html.Values("/html/head/title"), std::vector<std::string>{"Tessaly - Result"});
  EXPECT_EQ(html.Values("/html/head/link[@rel='stylesheet'][@media='all']/@href"),
            std::vector<std::string>{"main.css"});
  // The info pre holds exactly the text "x".
  EXPECT_EQ(html.Values("/html/body/pre[@id='info'][@class='info']"), std::vector<std::string>{"x"});
  EXPECT_EQ(html.Values("//span[@id='hint0'][@class='hint']"), std::vector<std::string>{"..... please wait ....."});
  EXPECT_EQ(html.Values("//img[@class='button']/@id"), (std::vector<std::string>{"expandall", "collapseall"}));
  // The second table's cell of class text, with nowrap, holds exactly one node div as a direct
  // child.
  EXPECT_EQ(html.Count("/html/body/table[2]/tr/td[@class='text'][@nowrap]/div[@class='node']"), 1u);
  // The only meta elements are the two of the page; none is added for the encoding.
  EXPECT_EQ(html.Count("//meta"), 2u);

  // The two inline scripts in document order; the policy lists their hashes in the same order.
  const std::vector<std::string> inline_scripts = html.Values("//script[not(@src)]");
  ASSERT_EQ(inline_scripts.size(), 2u);
  const std::vector<std::string> policy = html.Values("//meta[@http-equiv='Content-Security-Policy']/@content");
  ASSERT_EQ(policy.size(), 1u);
  // Each hash is taken over the script text as parsed, which is the text a browser hashes, so any
  // change to either inline script must change the policy with it.
  EXPECT_EQ(policy[0], "default-src 'none'; script-src 'self' 'sha256-" + Sha256Base64(inline_scripts[0]) +
                           "' 'sha256-" + Sha256Base64(inline_scripts[1]) + "'; style-src 'self'; img-src 'self'");
}

// --- Encodings and depth ------------------------------------------------------------------

struct EncodingCase {
  const char* note;
  std::string bytes;
  // The textval text expected after the transform, always as UTF-8.
  std::string value;  // UTF-8
};

void PrintTo(const EncodingCase& row, std::ostream* os) {
  *os << row.note;
}

class EncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(EncodingTest, WritesUtf8) {
  // The bytes are written as given, so any declaration or byte-order mark in them reaches the
  // transform.
  const Transformed page = TransformText(GetParam().bytes);
  ASSERT_TRUE(page.ok);
  const HtmlPage html(page.html);
  EXPECT_EQ(html.Values("//span[@class='textval']"), std::vector<std::string>{GetParam().value});
}

// Without a declaration, bytes that are not valid UTF-8 are read as Latin-1: E9 becomes C3 A9, A4
// becomes C2 A4 and FF becomes C3 BF. With windows-1252 declared, byte 80 is the euro sign E2 82
// AC.
INSTANTIATE_TEST_SUITE_P(
    Page, EncodingTest,
    ::testing::Values(EncodingCase{"valid UTF-8 without a declaration",
                                   Wrapped("<M><A>caf\xC3\xA9 \xE2\x82\xAC</A></M>"), "caf\xC3\xA9 \xE2\x82\xAC"},
                      EncodingCase{"8-bit text without a declaration is Latin-1",
                                   Wrapped("<M><A>caf\xE9 \xA4\xFF</A></M>"), "caf\xC3\xA9 \xC2\xA4\xC3\xBF"},
                      EncodingCase{"a declaration decides",
                                   "<?xml version=\"1.0\" encoding=\"windows-1252\"?>" + Wrapped("<M><A>\x80</A></M>"),
                                   "\xE2\x82\xAC"},
                      EncodingCase{"a byte-order mark decides", "\xEF\xBB\xBF" + Wrapped("<M><A>\xC3\xA9</A></M>"),
                                   "\xC3\xA9"}),
    NoteName());

TEST(HtmlPageTest, FiveThousandLevels) {
  constexpr int kLevels = 5000;
  // The document holds kLevels nested levels, one more than the numbered structure nodes the page
  // must show.
  const Transformed page = TransformText(NestedSequences(kLevels));
  ASSERT_TRUE(page.ok);
  // Structure nodes node1 .. node4999 around one empty leaf.
  EXPECT_NE(page.html.find("id=\"node4999\""), std::string::npos);
  EXPECT_EQ(page.html.find("id=\"node5000\""), std::string::npos);
  // Each node at depth d has d - 2 tree lines, all ended: every level is the last.
  std::size_t lines = 0;
  // Counts every "s.gif" in the page, stepping five bytes past each match, the length of the name.
  for (std::size_t at = page.html.find("s.gif"); at != std::string::npos; at = page.html.find("s.gif", at + 5)) ++lines;
  // Depths 2 to 5000 give 0 + 1 + ... + 4998 lines, that is 4998 × 4999 / 2 = 12,492,501.
  EXPECT_EQ(lines, std::size_t{kLevels - 2} * (kLevels - 1) / 2);
  // No continuing line appears, since no level has a later sibling.
  EXPECT_EQ(page.html.find("c.gif"), std::string::npos);
  // rfind because the expected leaf is the last node of the page.
  EXPECT_NE(page.html.rfind("<img src=\"e.gif\"><span class=\"text\">UNIVERSAL_CONSTRUCTED_SEQUENCE<span "
                            "class=\"pos\"> [9998.0]</span>:"),
            std::string::npos);
}

TEST(HtmlPageTest, RefusesDocumentsDeeperThanTenThousandLevels) {
  // The page would grow with the square of the depth; the refusal comes before any work.
  const Transformed deep = TransformText(NestedSequences(10001));
  EXPECT_FALSE(deep.ok);
  // The transform leaves no page text behind after the refusal.
  EXPECT_EQ(deep.html, "");
}

// --- Message by message against the whole document -------------------------------------------

struct SameBytesCase {
  const char* note;
  std::string document;
};

void PrintTo(const SameBytesCase& row, std::ostream* os) {
  *os << row.note;
}

// ASCII filler that pushes what follows it to the end of the first block in which the
// encoding is checked, or past it.
std::string FillerMessage(std::size_t bytes) {
  // The filler message takes bytes + 7 bytes: three for <F>, four for </F>.
  return "<F>" + std::string(bytes, 'a') + "</F>";
}

// Example for 2 levels: <S pos="0.0"><S pos="1.0"><L>1</L></S></S>; pos counts up from 0 by level.
std::string DeepMessage(int levels) {
  std::string xml;
  for (int i = 0; i < levels; ++i) xml += "<S pos=\"" + std::to_string(i) + ".0\">";
  xml += "<L>1</L>";
  for (int i = 0; i < levels; ++i) xml += "</S>";
  return xml;
}

class PartByPartTest : public ::testing::TestWithParam<SameBytesCase> {};

TEST_P(PartByPartTest, PageMatchesTheWholeDocumentRun) {
  // The byte comparison with the whole-document page happens inside TransformText.
  const Transformed page = TransformText(GetParam().document);  // compares the two pages
  ASSERT_TRUE(page.ok);
  // Also proves the compared pages are real pages, not two equal empty files.
  EXPECT_TRUE(page.html.starts_with("<!DOCTYPE html>"));
}

// 1 MiB, 1,048,576 bytes.
constexpr std::size_t kBlock = std::size_t{1} << 20;  // the block of the encoding check

// Cases cover comments, processing instructions and text outside messages, a 10,500,000-byte
// attribute value, a Latin-1 byte found only after the first block, which must still switch the
// whole page to Latin-1, and a declaration ahead of a block-sized filler.
INSTANTIATE_TEST_SUITE_P(
    Page, PartByPartTest,
    ::testing::Values(
        SameBytesCase{
            "sections before, between and after messages",
            "<?xml-stylesheet href='x'?><!-- before -->\r\n" +
                Wrapped(
                    "\r\n<TessalyRequestAddInfo><info>a b</info></TessalyRequestAddInfo>\r\n"
                    "<TESSALY_INFORMATION><PRE_PROCESSOR_ADDITIONAL_INFO><T>1</T></PRE_PROCESSOR_ADDITIONAL_INFO>"
                    "</TESSALY_INFORMATION><M1 linkid=\"L\"><S><A pos=\"1.0\">1</A><Color>0A1B2C</Color></S>"
                    "<B dr=\" (b)\">2</B></M1>text<!-- between --><TessalyRequestInputData>30</TessalyRequestInputData>"
                    "<Leaf>x</Leaf><TESSALY_INFORMATION><DECODER_STATISTICS><INPUT_DATA_LENGTH>3</INPUT_DATA_LENGTH>"
                    "<ANALYZED_DATA_LENGTH>2</ANALYZED_DATA_LENGTH><ERROR_CODE>300</ERROR_CODE>"
                    "</DECODER_STATISTICS></TESSALY_INFORMATION><M2><C><D textid=\"T\">3</D></C></M2>"
                    "<TESSALY_INFORMATION><PRE_PROCESSOR_ADDITIONAL_INFO><T>2</T></PRE_PROCESSOR_ADDITIONAL_INFO>"
                    "</TESSALY_INFORMATION>") +
                "<!-- after -->\r\n"},
        SameBytesCase{"a deep message between flat ones",
                      Wrapped("<M><A>1</A></M>" + DeepMessage(1000) + "<N><B>2</B></N>")},
        SameBytesCase{"a decoder document", ExampleDocument()},
        SameBytesCase{"many messages",
                      [] {
                        // 2000 messages, each followed by an empty TESSALY_INFORMATION section.
                        std::string items;
                        for (int i = 0; i < 2000; ++i)
                          items += "<M><S><A>" + std::to_string(i) + "</A></S><B>x</B></M><TESSALY_INFORMATION/>";
                        return Wrapped(items);
                      }()},
        SameBytesCase{"an empty root", "<ASN1_BER_DECODER/>"}, SameBytesCase{"a root with text only", Wrapped("text")},
        SameBytesCase{"prefixed names declared on the root",
                      "<ASN1_BER_DECODER xmlns:p=\"urn:x\"><p:M p:pos=\"1\"><p:A>1</p:A></p:M></ASN1_BER_DECODER>"},
        SameBytesCase{"a value over 10 MB in a start tag",
                      Wrapped("<M><A dr='" + std::string(10'500'000, 'v') + "'>1</A></M><N><B>2</B></N>")},
        SameBytesCase{"an 8-bit byte only past the first block",
                      Wrapped(FillerMessage(kBlock + 100) + "<M><A>caf\xE9</A></M>")},
        SameBytesCase{"a declaration with a block-sized document",
                      "<?xml version=\"1.0\" encoding=\"windows-1252\"?>" +
                          Wrapped(FillerMessage(kBlock) + "<M><A>\x80</A></M>")}),
    NoteName());

// A UTF-8 character at the end of the first block, from just before it to cut after
// each of its bytes, is still one character: the euro sign's three bytes start 0 to
// 3 bytes before the boundary.
TEST(PartByPartEncodingTest, CharacterAtTheBlockBoundary) {
  // before counts how many of the euro sign's bytes lie before the boundary: 0 puts the character
  // just after the block, 3 ends it exactly at the block's last byte.
  for (std::size_t before = 0; before <= 3; ++before) {
    // What precedes the character: 18 bytes of root tag, 3 of <F>, the filler, 10 of
    // </F><M><A>.
    const std::size_t filler = kBlock - before - 18 - 3 - 10;
    // The euro sign's three UTF-8 bytes E2 82 AC, written straight into the document.
    const Transformed page = TransformText(Wrapped(FillerMessage(filler) + "<M><A>\xE2\x82\xAC</A></M>"));
    ASSERT_TRUE(page.ok);
    // A cut character would show as two broken pieces instead of one euro sign in the textval
    // span.
    EXPECT_NE(page.html.find("<span class=\"textval\">\xE2\x82\xAC</span>"), std::string::npos)
        << before << " bytes before the boundary";
  }
}

// A stylesheet that says how many children of the root it sees at once.
std::string CountingStylesheet(bool fragmentParameter) {
  // Each child of the root becomes a paragraph with the number of root children the stylesheet can
  // see, 1 when it gets one child at a time, 3 for the whole document. A Stop element ends the run
  // with a terminating message, which the failure cases use.
  return std::string(
             "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
             "<xsl:output method='html'/>") +
         (fragmentParameter ? "<xsl:param name='fragment' select='false()'/>" : "<xsl:variable name='fragment'/>") +
         "<xsl:template match='/'><xsl:choose><xsl:when test='$fragment'><xsl:apply-templates select='/*/*'/>"
         "</xsl:when><xsl:otherwise><html><body><xsl:apply-templates select='/*/*'/></body></html></xsl:otherwise>"
         "</xsl:choose></xsl:template>"
         "<xsl:template match='*'><p><xsl:value-of select='count(/*/*)'/></p></xsl:template>"
         "<xsl:template match='Stop'><xsl:message terminate='yes'>stop</xsl:message></xsl:template>"
         "</xsl:stylesheet>";
}

struct SplitCase {
  const char* note;
  bool fragmentParameter;
  // Expected between <html><body> and </body></html> in the target file.
  std::string paragraphs;  // expected inside the body
};

void PrintTo(const SplitCase& row, std::ostream* os) {
  *os << row.note;
}

class StylesheetSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(StylesheetSplitTest, RunsOnTheRootsChildrenOneAtATimeOnlyWhenAsked) {
  TempFolder folder("html_transform_test");
  // Three children of the root, A, B and C; D is a grandchild and is not counted.
  const std::filesystem::path source = folder.Write("result.xml", Wrapped("<A/><B>1</B><C><D/></C>"));
  const std::filesystem::path target = folder.Root() / "page.html";
  // The third argument gives the stylesheet text in place of the built-in one.
  ASSERT_TRUE(TransformToHtml(source, target, CountingStylesheet(GetParam().fragmentParameter)));
  // Both cases expect the same html and body frame, so the paragraphs are the only difference.
  EXPECT_EQ(ReadFile(target), "<html><body>" + GetParam().paragraphs + "</body></html>\n");
}

INSTANTIATE_TEST_SUITE_P(
    Page, StylesheetSplitTest,
    ::testing::Values(SplitCase{"with the fragment parameter, one child at a time", true, "<p>1</p><p>1</p><p>1</p>"},
                      SplitCase{"without it, the whole document", false, "<p>3</p><p>3</p><p>3</p>"}),
    NoteName());

// --- Failures leave no page -------------------------------------------------------------

constexpr char kMinimalStylesheet[] =
    "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
    "<xsl:output method='html'/>%s</xsl:stylesheet>";

// Puts templates in place of %s in the minimal stylesheet; the result holds at most 2047
// characters, which each template here stays within.
std::string Stylesheet(const std::string& templates) {
  char text[2048];
  std::snprintf(text, sizeof text, kMinimalStylesheet, templates.c_str());
  return text;
}

struct FailureCase {
  const char* note;
  // Must be non-empty for a source file to exist.
  std::string document;  // empty: no source file
  std::string stylesheet;
  // Names the file or folder, relative to the test's folder, that TransformToHtml is asked to
  // write.
  const char* target;  // inside the folder
};

void PrintTo(const FailureCase& row, std::ostream* os) {
  *os << row.note;
}

class TransformFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(TransformFailureTest, ReturnsFalseAndWritesNothing) {
  const FailureCase& row = GetParam();
  TempFolder folder("html_transform_test");
  // A subfolder that must stay empty, and a target that names a folder rather than a file.
  std::filesystem::create_directory(folder.Root() / "folder");
  // Well-formed, so that only the security settings keep document() from reading it.
  folder.Write("secret.txt", "<s>secret</s>");
  // The path is fixed even when no document is written, giving the missing-document case.
  const std::filesystem::path source = folder.Root() / "result.xml";
  if (!row.document.empty()) folder.Write("result.xml", row.document);
  const std::filesystem::path target = folder.Root() / row.target;
  std::string stylesheet = row.stylesheet;
  // Replaces every "FOLDER", six characters, with the test folder's real path, so stylesheets can
  // name files inside it.
  for (std::size_t at; (at = stylesheet.find("FOLDER")) != std::string::npos;)
    stylesheet.replace(at, 6, folder.Root().string());

  // The target is never written, so the folder must still hold exactly what it held before the
  // call.
  EXPECT_FALSE(TransformToHtml(source, target, stylesheet));
  std::vector<std::string> files;
  // Lists only the top level; the subfolder is checked on its own below.
  for (const auto& entry : std::filesystem::directory_iterator(folder.Root()))
    files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  const std::vector<std::string> before = row.document.empty()
                                              ? std::vector<std::string>{"folder", "secret.txt"}
                                              : std::vector<std::string>{"folder", "result.xml", "secret.txt"};
  // An extra name here would be a page, a leftover temporary file or a file a stylesheet wrote.
  EXPECT_EQ(files, before);
  // Catches the xsl:document case, which aims its file into this subfolder.
  EXPECT_TRUE(std::filesystem::is_empty(folder.Root() / "folder"));
}

const std::string kDocument = Wrapped("<M><A>1</A></M>");
// A working stylesheet, so in the cases that use it only the document or the target can cause the
// failure.
const std::string kCopyRoot =
    Stylesheet("<xsl:template match='/'><html><xsl:value-of select='*'/></html></xsl:template>");

// The broken-after-a-message case keeps the first 50 bytes: 18 of root tag, 15 for M, 15 for N and
// the "</" of the closing root tag. The too-deep case places 10,000 levels after a flat message,
// so the failure comes after a message has already been handled.
INSTANTIATE_TEST_SUITE_P(
    Page, TransformFailureTest,
    ::testing::Values(
        FailureCase{"empty stylesheet", kDocument, "", "page.html"},
        FailureCase{"stylesheet that is not XML", kDocument, "<xsl:stylesheet", "page.html"},
        FailureCase{"XML that is no stylesheet", kDocument, "<html/>", "page.html"},
        FailureCase{"stylesheet with an unknown instruction", kDocument,
                    Stylesheet("<xsl:template match='/'><xsl:frobnicate/></xsl:template>"), "page.html"},
        FailureCase{"processor stops on a message", kDocument,
                    Stylesheet("<xsl:template match='/'><html><xsl:message terminate='yes'>stop</xsl:message>"
                               "</html></xsl:template>"),
                    "page.html"},
        FailureCase{"counter called with an argument", kDocument,
                    "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
                    "xmlns:c='urn:brevik:xtreeview'><xsl:template match='/'><html>"
                    "<xsl:value-of select='c:next-node(1)'/></html></xsl:template></xsl:stylesheet>",
                    "page.html"},
        FailureCase{"empty result", kDocument, Stylesheet("<xsl:template match='/'/>"), "page.html"},
        FailureCase{"document that is not well-formed", "<ASN1_BER_DECODER><M>", kCopyRoot, "page.html"},
        FailureCase{"missing document", "", kCopyRoot, "page.html"},
        FailureCase{"target in a missing folder", kDocument, kCopyRoot, "missing/page.html"},
        FailureCase{"target is a folder", kDocument, kCopyRoot, "folder"},
        FailureCase{"stylesheet reading a file", kDocument,
                    Stylesheet("<xsl:template match='/'><html><xsl:value-of select=\"document('FOLDER/secret.txt')\"/>"
                               "</html></xsl:template>"),
                    "page.html"},
        FailureCase{"built-in stylesheet, document broken after a message",
                    Wrapped("<M><A>1</A></M><N><B>2</B></N>").substr(0, 50), std::string(TreeViewStylesheet()),
                    "page.html"},
        FailureCase{"built-in stylesheet, an element after the root", kDocument + "<X/>",
                    std::string(TreeViewStylesheet()), "page.html"},
        FailureCase{"built-in stylesheet, a message too deep after a flat one",
                    Wrapped("<M><A>1</A></M>" + DeepMessage(10000)), std::string(TreeViewStylesheet()), "page.html"},
        FailureCase{"built-in stylesheet, target in a missing folder", kDocument, std::string(TreeViewStylesheet()),
                    "missing/page.html"},
        FailureCase{"stylesheet message by message stopping at a later child", Wrapped("<M><A>1</A></M><Stop/>"),
                    CountingStylesheet(true), "page.html"},
        FailureCase{"stylesheet writing a file", kDocument,
                    "<xsl:stylesheet version='1.1' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                    "<xsl:template match='/'><html><xsl:document href='FOLDER/folder/leak.html'>x</xsl:document>"
                    "</html></xsl:template></xsl:stylesheet>",
                    "page.html"}),
    NoteName());

TEST(HtmlTransformTest, FailureKeepsAnExistingPage) {
  TempFolder folder("html_transform_test");
  // Not well-formed: the root and M are never closed.
  const std::filesystem::path source = folder.Write("result.xml", "<ASN1_BER_DECODER><M>");
  // An earlier page that a failed run must leave as it is.
  const std::filesystem::path target = folder.Write("TsResult.html", "old page");
  EXPECT_FALSE(TransformToHtml(source, target));
  EXPECT_EQ(ReadFile(target), "old page");
  // Overwrites the source with a good document, so the next run must replace the old page.
  folder.Write("result.xml", kDocument);
  EXPECT_TRUE(TransformToHtml(source, target));
  EXPECT_NE(ReadFile(target).find("<span class=\"textval\">1</span>"), std::string::npos);
}

// A document of about 800 bytes whose one entity expands to 10^9 characters.
std::string BillionLaughs() {
  // lol0 is the three characters "lol"; each level below names ten of the level before.
  std::string document = "<?xml version=\"1.0\"?>\n<!DOCTYPE ASN1_BER_DECODER [\n<!ENTITY lol0 \"lol\">\n";
  for (int level = 1; level <= 9; ++level) {
    document += "<!ENTITY lol" + std::to_string(level) + " \"";
    // lolN thus stands for 10^N copies of lol0, so lol9 stands for 10^9.
    for (int i = 0; i < 10; ++i) document += "&lol" + std::to_string(level - 1) + ";";
    document += "\">\n";
  }
  return document + "]>\n" + Wrapped("<M><A>&lol9;</A></M>");
}

struct DoctypeCase {
  const char* note;
  std::string document;  // FOLDER stands for the test's folder
};

void PrintTo(const DoctypeCase& row, std::ostream* os) {
  *os << row.note;
}

class DoctypeTest : public ::testing::TestWithParam<DoctypeCase> {};

// A result document has no document type: one with a declaration is refused whole,
// so that neither its entities nor any file it names are ever read.
TEST_P(DoctypeTest, DocumentIsRefusedAndNothingIsRead) {
  TempFolder folder("html_transform_test");
  folder.Write("secret.txt", "secret text");
  std::string document = GetParam().document;
  // Replaces every "FOLDER" in the document with the test folder's path, so entities and subsets
  // point at secret.txt.
  for (std::size_t at; (at = document.find("FOLDER")) != std::string::npos;)
    document.replace(at, 6, folder.Root().string());
  const std::filesystem::path source = folder.Write("result.xml", document);
  // The page must still read "old page" after the refusal.
  const std::filesystem::path target = folder.Write("TsResult.html", "old page");
  EXPECT_FALSE(TransformToHtml(source, target));
  EXPECT_EQ(ReadFile(target), "old page");
  // The whole-document run must refuse as well, and must create no file.
  EXPECT_FALSE(TransformWholeDocumentToHtml(source, folder.Root() / "whole.html", TreeViewStylesheet()));
  EXPECT_FALSE(std::filesystem::exists(folder.Root() / "whole.html"));
}

// Includes an internal entity with a harmless value and a bare declaration after a comment, so any
// declaration at all is refused, not just dangerous ones.
INSTANTIATE_TEST_SUITE_P(
    Page, DoctypeTest,
    ::testing::Values(DoctypeCase{"billion laughs", BillionLaughs()},
                      DoctypeCase{"external entity",
                                  "<!DOCTYPE ASN1_BER_DECODER [<!ENTITY x SYSTEM 'file://FOLDER/secret.txt'>]>" +
                                      Wrapped("<M><A>[&x;]</A></M>")},
                      DoctypeCase{"internal entity",
                                  "<!DOCTYPE ASN1_BER_DECODER [<!ENTITY y 'inner'>]>" + Wrapped("<M><A>[&y;]</A></M>")},
                      DoctypeCase{"external subset", "<!DOCTYPE ASN1_BER_DECODER SYSTEM 'file://FOLDER/secret.txt'>" +
                                                         Wrapped("<M><A>1</A></M>")},
                      DoctypeCase{"declaration after a comment",
                                  "<!-- c --><!DOCTYPE ASN1_BER_DECODER>" + Wrapped("<M><A>1</A></M>")},
                      DoctypeCase{"entity used in an attribute", "<!DOCTYPE ASN1_BER_DECODER [<!ENTITY y 'inner'>]>" +
                                                                     Wrapped("<M><A dr='&y;'>1</A></M>")}),
    NoteName());

struct RootCase {
  const char* note;
  // Must be non-empty for a file to be written.
  std::string document;  // empty: no file
  DocumentRoot root;
};

void PrintTo(const RootCase& row, std::ostream* os) {
  *os << row.note;
}

class DocumentRootTest : public ::testing::TestWithParam<RootCase> {};

TEST_P(DocumentRootTest, ReadsTheRootsName) {
  TempFolder folder("html_transform_test");
  const std::filesystem::path source = folder.Root() / "result.xml";
  if (!GetParam().document.empty()) folder.Write("result.xml", GetParam().document);
  // Compares only the classification of the root element's name.
  EXPECT_EQ(ReadDocumentRoot(source), GetParam().root);
}

// Root names are compared without regard to letter case, and a document broken after the root's
// start tag still names its root; a document type declaration, text that is not XML and a missing
// file all give Unknown.
INSTANTIATE_TEST_SUITE_P(
    Roots, DocumentRootTest,
    ::testing::Values(RootCase{"decoder result", kDocument, DocumentRoot::DecoderResult},
                      RootCase{"other letter case", "<?xml version='1.0'?><!-- c --><asn1_ber_decoder/>",
                               DocumentRoot::DecoderResult},
                      RootCase{"decoder result, broken after its start", "<ASN1_BER_DECODER><M>",
                               DocumentRoot::DecoderResult},
                      RootCase{"another root", "<OTHER><M/></OTHER>", DocumentRoot::Other},
                      RootCase{"document type declaration", BillionLaughs(), DocumentRoot::Unknown},
                      RootCase{"not XML", "plain text", DocumentRoot::Unknown},
                      RootCase{"missing file", "", DocumentRoot::Unknown}),
    NoteName());

TEST(HtmlTransformTest, BuiltInStylesheetIsTheResourceFile) {
  // SOURCE_DIR must be defined when building the tests; the string returned must equal the
  // resource file byte for byte.
  EXPECT_EQ(TreeViewStylesheet(), ReadFile(std::filesystem::path(SOURCE_DIR) / "resources/xtreeview.xsl"));
}

}  // namespace
}  // namespace result::test
