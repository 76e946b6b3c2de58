// The level pass against a direct transcription of the item-by-item walk it
// replaces, on seeded random and mutated inputs.

#include "ber/hex_text.h"
#include "ber/level_pass.h"
#include "ber/tlv_scanner.h"
#include "ber_generator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ber;
using bertest::BerGenerator;

// The reference walk: every constructed item raises each item it encloses.
void ReferenceLevels(std::vector<OutputList>& items) {
  for (OutputList& item : items) item.level = 0;
  for (std::size_t j = 0; j < items.size(); ++j) {
    const OutputList& owner = items[j];
    if (owner.type != 1) continue;
    if (owner.indefinite) {
      for (std::size_t k = j + 1; k < items.size(); ++k) {
        if (items[k].IsEndOfContents() && items[k].eoclevel == owner.eoclevel) break;
        ++items[k].level;
      }
      continue;
    }
    std::int64_t remaining = owner.length;
    for (std::size_t k = j + 1; remaining > 0 && k < items.size(); ++k) {
      ++items[k].level;
      remaining -= items[k].struclen;
    }
  }
}

void ExpectSameLevels(const std::string& bytes) {
  std::vector<OutputList> items;
  const std::string hex = BytesToHex(bytes);
  ScanItems(hex, items);
  std::vector<OutputList> reference = items;
  ReferenceLevels(reference);
  AssignLevels(items);
  ASSERT_EQ(items.size(), reference.size());
  for (std::size_t k = 0; k < items.size(); ++k)
    ASSERT_EQ(items[k].level, reference[k].level) << "item " << k << " of " << hex;
}

TEST(LevelPassDifferentialTest, RandomStructuresAndMutations) {
  BerGenerator generator(20261213);
  for (int round = 0; round < 4000; ++round) {
    const std::string encoding = generator.Encoding(5);
    ExpectSameLevels(encoding);
    ExpectSameLevels(generator.Mutate(encoding));
    ExpectSameLevels(generator.RandomBytes());
  }
}

TEST(LevelPassDifferentialTest, HandPickedShapes) {
  const std::string shapes[] = {
      "3080 3080 3080",                 // unterminated indefinite forms
      "3080 0000 0000 0000",            // stray end-of-contents pairs
      "3005 3080 020105 0000",          // definite parent ends inside an indefinite child
      "3080 3002 0000 0000",            // end-of-contents counted by a definite walk
      "3080 0480 0102 0000 0000",       // indefinite primitive inside indefinite construction
      "30 02 020105 020106",            // overrun
      "3000 3000 3100",                 // empty constructions
      "A080 A180 0000 A280 0000 0000",  // siblings reuse an eoclevel
  };
  for (const std::string& shape : shapes) {
    std::string bytes;
    const std::string hex = CleanHex(shape, true);
    for (std::size_t i = 0; i < hex.size(); i += 2)
      bytes.push_back(static_cast<char>(HexDigitValue(hex[i]) << 4 | HexDigitValue(hex[i + 1])));
    ExpectSameLevels(bytes);
  }
}

}  // namespace
