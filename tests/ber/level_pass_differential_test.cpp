// The level pass against a direct transcription of the item-by-item walk it
// replaces, on seeded random and mutated inputs.

#include "ber/hex_text.h"
#include "ber/level_pass.h"
#include "ber/tlv_scanner.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace ber;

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

class BerGenerator {
 public:
  explicit BerGenerator(std::uint32_t seed) : m_random(seed) {}

  // A well-formed-ish encoding: nested definite and indefinite constructions.
  std::string Encoding(int depth) {
    std::string bytes;
    const int count = Pick(1, 4);
    for (int i = 0; i < count; ++i) bytes += Item(depth);
    return bytes;
  }

  // Byte flips, cuts, stray end-of-contents pairs and unterminated openings.
  std::string Mutate(std::string bytes) {
    const int edits = Pick(1, 4);
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
      const std::size_t at = static_cast<std::size_t>(Pick(0, static_cast<int>(bytes.size()) - 1));
      switch (Pick(0, 5)) {
        case 0:
          bytes[at] = static_cast<char>(Pick(0, 255));
          break;
        case 1:
          bytes.resize(at);
          break;
        case 2:
          bytes.insert(at, std::string("\0\0", 2));
          break;
        case 3:
          bytes.insert(at, "\x30\x80");
          break;
        case 4:
          bytes.erase(at, 1);
          break;
        default:
          bytes.insert(at, std::string(1, static_cast<char>(Pick(0, 255))));
          break;
      }
    }
    return bytes;
  }

  std::string RandomBytes() {
    std::string bytes(static_cast<std::size_t>(Pick(0, 64)), '\0');
    // Weighted towards the octets that open and close constructions.
    static constexpr unsigned char kFavourites[] = {0x30, 0x80, 0x00, 0x31, 0xA0, 0x04, 0x02, 0x81, 0x24};
    for (char& c : bytes) c = static_cast<char>(Pick(0, 2) == 0 ? Pick(0, 255) : kFavourites[Pick(0, 8)]);
    return bytes;
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

  std::string Item(int depth) {
    if (depth > 0 && Pick(0, 2) != 0) {
      const std::string content = Encoding(depth - 1);
      const char tag = Pick(0, 1) ? '\x30' : '\xA1';
      if (Pick(0, 1)) return std::string(1, tag) + "\x80" + content + std::string("\0\0", 2);
      return std::string(1, tag) + Length(content.size()) + content;
    }
    const std::string content(static_cast<std::size_t>(Pick(0, 5)), static_cast<char>(Pick(0, 255)));
    return "\x04" + Length(content.size()) + content;
  }

  std::string Length(std::size_t size) {
    if (size < 0x80 && Pick(0, 3) != 0) return std::string(1, static_cast<char>(size));
    if (size < 0x100) return "\x81" + std::string(1, static_cast<char>(size));
    return "\x82" + std::string(1, static_cast<char>(size >> 8)) + std::string(1, static_cast<char>(size & 0xFF));
  }

  std::mt19937 m_random;
};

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
