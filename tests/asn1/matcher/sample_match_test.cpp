// Every real encoding of the samples matched against the type that decodes it: no
// mismatch, and every field name is one the module text gives its enclosing type.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "asn1/matcher/decoded_pdu.h"
#include "asn1/matcher/module_text.h"
#include "asn1/module_reader.h"
#include "asn1/type_matcher.h"
#include "support/param_names.h"

namespace {

using asn1test::DecodedPdu;
using asn1test::ModuleText;

struct SampleRow {
  std::string note;
  std::string file;
  std::string set;
  std::string type;
};

std::vector<SampleRow> SampleRows() {
  std::vector<SampleRow> rows;
  std::ifstream index(asn1test::DataDir() + "/samples/index.tsv");
  std::string line;
  std::getline(index, line);
  while (std::getline(index, line)) {
    std::istringstream fields(line);
    SampleRow row;
    std::getline(fields, row.file, '\t');
    std::getline(fields, row.set, '\t');
    std::getline(fields, row.type, '\t');
    if (row.file.empty()) continue;
    row.note = row.file;
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> SplitSteps(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t slash = text.find('/'); slash != std::string::npos; slash = text.find('/', start)) {
    parts.emplace_back(text.substr(start, slash - start));
    start = slash + 1;
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

// Each set is read once for all its samples.
struct LoadedSet {
  asn1::ModuleSet set;
  std::unique_ptr<ModuleText> text;
};
const LoadedSet& SetNamed(const std::string& name) {
  static std::map<std::string, std::unique_ptr<LoadedSet>> sets;
  auto& loaded = sets[name];
  if (!loaded) {
    loaded = std::make_unique<LoadedSet>();
    loaded->set = asn1::ReadModuleFiles({asn1test::DataDir() + "/modules/" + name});
    loaded->text = std::make_unique<ModuleText>(asn1test::DataDir() + "/modules/" + name);
  }
  return *loaded;
}

class SampleMatchTest : public testing::TestWithParam<SampleRow> {};

TEST_P(SampleMatchTest, NoMismatchAndFieldsTheModuleGives) {
  const SampleRow& row = GetParam();
  const LoadedSet& loaded = SetNamed(row.set);
  const asn1::Type* type = loaded.set.FindType(row.type);
  ASSERT_NE(type, nullptr) << row.type;
  const DecodedPdu pdu(asn1test::ReadSample(row.file));
  ASSERT_TRUE(pdu.Ok());
  const asn1::MatchResult result = asn1::TypeMatcher(loaded.set).Match(pdu.Items(), *type);

  EXPECT_EQ(result.mismatches, 0u);
  EXPECT_EQ(result.items[0].type, row.type);
  std::size_t named = 0;
  for (std::uint32_t i = 0; i < pdu.Items().Size(); ++i) {
    const asn1::ItemMatch& match = result.items[i];
    EXPECT_EQ(match.mismatch, "") << "item " << i;
    if (match.field.empty()) continue;
    ++named;
    const std::vector<std::string> fields = SplitSteps(match.field);
    const std::vector<std::string> types = SplitSteps(match.type);
    ASSERT_LE(fields.size(), types.size()) << match.field << " " << match.type;
    // The type that holds the first field: the nearest enclosing item whose type the
    // modules assign, passing over the explicit tag that wraps this same value.
    std::string context;
    for (std::uint32_t parent = pdu.Parent(i); parent != UINT32_MAX && context.empty(); parent = pdu.Parent(parent)) {
      const asn1::ItemMatch& up = result.items[parent];
      const bool wrapper =
          SplitSteps(up.field).front() == fields.front() && SplitSteps(up.type).front() == types.front();
      if (!wrapper && !loaded.text->Definitions(SplitSteps(up.type).back()).empty())
        context = SplitSteps(up.type).back();
    }
    // Read from the right: each field is a component of the type before it in the same
    // item, or (first, or after a type written in place) of the enclosing one.
    const std::size_t offset = types.size() - fields.size();
    std::string owner = context;
    for (std::size_t k = 0; k < fields.size(); ++k) {
      if (offset + k > 0 && !loaded.text->Definitions(types[offset + k - 1]).empty()) owner = types[offset + k - 1];
      ASSERT_FALSE(owner.empty()) << "no enclosing type for " << match.field;
      EXPECT_TRUE(loaded.text->Defines(owner, fields[k]))
          << fields[k] << " is no component of " << owner << " (item " << i << ")";
    }
  }
  EXPECT_GT(named, 0u);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleMatchTest, testing::ValuesIn(SampleRows()), testsupport::NoteName{});

}  // namespace
