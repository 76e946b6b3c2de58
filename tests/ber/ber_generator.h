#pragma once

// Seeded BER-like inputs for differential tests: nested definite and
// indefinite constructions, their mutations and random bytes.

#include "ber/hex_text.h"
#include "ber/tlv_scanner.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace bertest {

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

  // An encoding the scan reads to its end: Encoding also writes lengths the
  // scan refuses, such as 81 00.
  std::string WholeRecord(int depth) {
    for (;;) {
      std::string bytes = Encoding(depth);
      std::vector<ber::OutputList> items;
      ber::ScanProgress progress;
      std::size_t pos = 0;
      if (ber::ScanItemsFrom(ber::BytesToHex(bytes), pos, 0, true, progress, items) == ber::ScanEnd::Complete)
        return bytes;
    }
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

}  // namespace bertest
