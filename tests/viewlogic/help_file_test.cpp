// The help file the program ships has a section for every topic the program opens.
#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"
#include "viewlogic/help_context.h"

namespace viewlogic {
namespace {

TEST(HelpFileTest, EveryTopicHasASectionWithText) {
  // The file named by HELP_FILE must not read back empty before any topic is checked.
  const std::string html = testsupport::ReadFile(HELP_FILE);
  ASSERT_FALSE(html.empty()) << HELP_FILE;
  for (const HelpContext context : kAllHelpContexts) {
    // The anchor uses each context's number, so a context with value 3 needs <section
    // id="topic-3">.
    const std::string anchor = "<section id=\"topic-" + std::to_string(static_cast<int>(context)) + "\">";
    const std::size_t start = html.find(anchor);
    ASSERT_NE(start, std::string::npos) << anchor;
    // Searching from start finds the close of this section rather than an earlier one.
    const std::size_t end = html.find("</section>", start);
    ASSERT_NE(end, std::string::npos) << anchor;
    const std::string section = html.substr(start, end - start);
    // A paragraph, table or list counts as text; a section with only a heading fails.
    const bool hasText = section.find("<p>") != std::string::npos || section.find("<table>") != std::string::npos ||
                         section.find("<ul>") != std::string::npos;
    EXPECT_TRUE(hasText) << anchor << " has no text";
  }
}

}  // namespace
}  // namespace viewlogic
