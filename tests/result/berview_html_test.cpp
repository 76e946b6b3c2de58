// berview --html as a user runs it: the program, real files, exit status and messages.
#include "berview_options.h"
#include "support/param_names.h"
#include "support/temp_folder.h"

#include "platform/web_assets.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testsupport::NoteName;
using testsupport::ReadFile;
using testsupport::TempFolder;

// A minimal decoder result with CR LF line ends: one SEQUENCE holding the INTEGER 05 with
// description (5), which the page test searches for.
const char kDocument[] =
    "<ASN1_BER_DECODER>\r\n<UNIVERSAL_CONSTRUCTED_SEQUENCE pos=\"0.0\">\r\n"
    "<UNIVERSAL_PRIMITIVE_INTEGER pos=\"2.0\" dr=\" (5)\">05</UNIVERSAL_PRIMITIVE_INTEGER>\r\n"
    "</UNIVERSAL_CONSTRUCTED_SEQUENCE>\r\n</ASN1_BER_DECODER>\r\n";

// About 800 bytes whose one entity would expand to 10^9 characters.
std::string BillionLaughs() {
  // Ten levels, each entity holding ten references to the one below, so lol9 stands for 10^9
  // copies of lol0.
  std::string document = "<!DOCTYPE ASN1_BER_DECODER [<!ENTITY lol0 \"lol\">";
  for (int level = 1; level <= 9; ++level) {
    document += "<!ENTITY lol" + std::to_string(level) + " \"";
    for (int i = 0; i < 10; ++i) document += "&lol" + std::to_string(level - 1) + ";";
    document += "\">";
  }
  return document + "]><ASN1_BER_DECODER><M>&lol9;</M></ASN1_BER_DECODER>";
}

// One berview command line with placeholders, and its expected exit status, start of standard
// error, and whether page.html is written.
struct HtmlRunCase {
  const char* note;
  // "DOC" stands for the document, "OUT" for the output folder, "FOLDER" for the
  // folder of the other documents.
  std::vector<std::string> args;
  int status;
  std::string errStart;
  // True when out/page.html must hold the document with the assets beside it; false when the out
  // folder must stay empty.
  bool pageWritten;
};

void PrintTo(const HtmlRunCase& row, std::ostream* os) {
  *os << row.note;
}

class BerviewHtmlTest : public ::testing::TestWithParam<HtmlRunCase> {};

TEST_P(BerviewHtmlTest, ExitStatusMessageAndFiles) {
  const HtmlRunCase& row = GetParam();
  TempFolder folder("berview_html_test");
  const std::string document = folder.Write("result.xml", kDocument).string();
  // Inputs that some rows use instead of the document: malformed XML, a filter file, the entity
  // bomb, and a document with another root element.
  folder.Write("broken.xml", "<ASN1_BER_DECODER><M>");
  folder.Write("filters.ini", "[Main]\nFilterDefs=1\n");
  folder.Write("laughs.xml", BillionLaughs());
  folder.Write("other.xml", "<OTHER_ROOT><M/></OTHER_ROOT>");
  const std::filesystem::path out = folder.Root() / "out";
  std::filesystem::create_directory(out);

  std::string command = "'" + std::string(BERVIEW_PATH) + "'";
  for (std::string arg : row.args) {
    // The first occurrence of each placeholder is replaced. DOC is also replaced inside
    // DOC.missing and DOC/../broken.xml, so those paths are built on the document's path.
    for (const auto& [name, value] : {std::pair<std::string, std::string>{"DOC", document},
                                      {"OUT", out.string()},
                                      {"FOLDER", folder.Root().string()}})
      if (const std::size_t at = arg.find(name); at != std::string::npos) arg.replace(at, name.size(), value);
    command += " '" + arg + "'";
  }
  const std::filesystem::path errFile = folder.Root() / "err.txt";
  // Standard output is discarded; only standard error and the files left in out are checked.
  command += " < /dev/null > /dev/null 2> '" + errFile.string() + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), row.status);
  const std::string err = ReadFile(errFile);
  EXPECT_TRUE(err.starts_with(row.errStart)) << err;
  // A row with no expected message also demands an empty standard error, because every string
  // starts with the empty one.
  if (row.errStart.empty()) {
    EXPECT_EQ(err, "");
  }

  // An empty page counts as not written.
  const std::string page = ReadFile(out / "page.html");
  EXPECT_EQ(!page.empty(), row.pageWritten);
  if (row.pageWritten) {
    EXPECT_NE(page.find("<b>UNIVERSAL_CONSTRUCTED_SEQUENCE</b>"), std::string::npos);
    // The value and its description sit in separate spans; the description has one more leading
    // space than the dr attribute.
    EXPECT_NE(page.find("<span class=\"textval\">05</span><span class=\"textadd\">  (5)</span>"), std::string::npos);
    // The page's assets lie beside it, as shipped with the program.
    const std::string shipped = std::filesystem::path(BERVIEW_PATH).parent_path().string() + "/web/";
    // Each asset must equal the copy shipped in the web folder beside the berview program and must
    // not be empty, so two empty files cannot pass as equal.
    for (std::string_view name : platform::kWebAssetNames) {
      EXPECT_EQ(ReadFile(out / name), ReadFile(shipped + std::string(name))) << name;
      EXPECT_FALSE(ReadFile(out / name).empty()) << name;
    }
  } else {
    std::vector<std::string> left;
    // A failing run must leave nothing in out, not even part of a page or an asset.
    for (const auto& entry : std::filesystem::directory_iterator(out)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{});
  }
}

// Status 1 marks a run whose page could not be produced from the named input, a missing document
// included, and 2 marks a refused command line. Only a well-formed decoder result written to a
// regular file in an existing folder gives a page.
INSTANTIATE_TEST_SUITE_P(
    Program, BerviewHtmlTest,
    ::testing::Values(
        HtmlRunCase{"writes the page and its assets", {"--html", "OUT/page.html", "DOC"}, 0, "", true},
        HtmlRunCase{"option and value in one argument", {"DOC", "--html=OUT/page.html"}, 0, "", true},
        HtmlRunCase{"document that is not well-formed",
                    {"--html", "OUT/page.html", "DOC/../broken.xml"},
                    1,
                    "berview: HTML output could not be created !\n",
                    false},
        HtmlRunCase{"document with entities that expand a billion times",
                    {"--html", "OUT/page.html", "FOLDER/laughs.xml"},
                    1,
                    "berview: HTML output could not be created !\n",
                    false},
        HtmlRunCase{"root that is not a decoder result, refused as --tsv refuses it",
                    {"--html", "OUT/page.html", "FOLDER/other.xml"},
                    1,
                    "berview: The selected input file does not contain an ASN.1 Decoder result !\n",
                    false},
        HtmlRunCase{"page onto a device",
                    {"--html", "/dev/null", "DOC"},
                    1,
                    "berview: HTML output could not be created !\n",
                    false},
        HtmlRunCase{"missing document",
                    {"--html", "OUT/page.html", "DOC.missing"},
                    1,
                    "berview: HTML output could not be created !\n",
                    false},
        HtmlRunCase{"page in a missing folder",
                    {"--html", "OUT/none/page.html", "DOC"},
                    1,
                    "berview: HTML output could not be created !\n",
                    false},
        HtmlRunCase{"no page name", {"DOC", "--html"}, 2, "berview: --html needs the page's file name\nUsage:", false},
        HtmlRunCase{"with tsv",
                    {"--tsv", "--html", "OUT/page.html", "DOC"},
                    2,
                    "berview: --html takes no --tsv, --filter, --slots or --within\n",
                    false},
        HtmlRunCase{"with a filter file",
                    {"--html", "OUT/page.html", "--filter", "DOC/../filters.ini", "DOC"},
                    2,
                    "berview: --html takes no --tsv, --filter, --slots or --within\n",
                    false},
        HtmlRunCase{"standard input",
                    {"--html", "OUT/page.html", "-"},
                    2,
                    "berview: --html reads a file, not standard input\n",
                    false},
        HtmlRunCase{"no document", {"--html", "OUT/page.html"}, 2, "berview: no document given\n", false}),
    NoteName());

// An asset that cannot be written (here a folder stands in its place, as a full disk
// would refuse it): the new page never replaces the old one, and nothing of it is left.
TEST(BerviewHtmlFilesTest, AssetFailureKeepsTheOldPage) {
  TempFolder folder("berview_html_test");
  const std::string document = folder.Write("result.xml", kDocument).string();
  const std::filesystem::path out = folder.Root() / "out";
  std::filesystem::create_directories(out / "main.css");
  folder.Write("out/page.html", "old page");
  const std::string command = "'" + std::string(BERVIEW_PATH) + "' --html '" + (out / "page.html").string() + "' '" +
                              document + "' </dev/null >/dev/null 2>/dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(ReadFile(out / "page.html"), "old page");
  for (const auto& entry : std::filesystem::directory_iterator(out))
    EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path();

  // Once the folder is gone, the same command succeeds and replaces the old page, so the earlier
  // failure came from the asset alone.
  std::filesystem::remove(out / "main.css");
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_NE(ReadFile(out / "page.html").find("<b>UNIVERSAL_CONSTRUCTED_SEQUENCE</b>"), std::string::npos);
}

TEST(BerviewHtmlOptionsTest, HelpNamesTheOption) {
  // Checks that the usage text shows the --html form and that a page name with a space passes
  // through ParseOptions unchanged.
  EXPECT_NE(berview::UsageText().find("berview --html OUT.html FILE"), std::string::npos);
  const berview::ParsedOptions parsed = berview::ParseOptions({"--html", "a b.html", "r.xml"});
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  EXPECT_EQ(parsed.options.htmlFile, "a b.html");
  EXPECT_EQ(parsed.options.file, "r.xml");
}

}  // namespace
