/*
 * Checks bytes for well-formed UTF-8 and picks the pugixml encoding for a result file. IsValidUtf8
 * skips ASCII runs by testing the high bits of 64-bit words, then decodes each multibyte sequence
 * and rejects bad leads, short tails, overlong forms, surrogates and values above U+10FFFF.
 * ChooseEncoding uses this check only when the bytes begin with no byte-order mark and no XML
 * declaration.
 */
#include "result/text_encoding.h"

#include <cstdint>
#include <cstring>

namespace result {

bool IsValidUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* end = p + bytes.size();
  while (p < end) {
    // Skip ASCII 32 bytes at a time; decoder output is all ASCII.
    while (end - p >= 32) {
      std::uint64_t words[4];
      std::memcpy(words, p, 32);
      // Any byte with its high bit set stops the fast skip; the byte loop below takes it. memcpy
      // avoids unaligned loads.
      if ((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ull) break;
      p += 32;
    }
    while (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      if (word & 0x8080808080808080ull) break;
      p += 8;
    }
    if (p >= end) break;
    const unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int more = 0;
    std::uint32_t code = 0;
    // Leads 0xC0 and 0xC1 could only start overlong two-byte forms, and continuation bytes or 0xF5
    // and above cannot lead, so all fall through to false.
    if (c >= 0xC2 && c <= 0xDF) {
      more = 1;
      code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2;
      code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    // A sequence needs more + 1 bytes from p; for example, 0xE2 as the second-to-last byte fails.
    if (end - p <= more) return false;
    for (int i = 1; i <= more; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      code = (code << 6) | (p[i] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF.
    if ((more == 2 && code < 0x800) || (more == 3 && code < 0x10000)) return false;
    if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
    p += more + 1;
  }
  return true;
}

pugi::xml_encoding ChooseEncoding(std::string_view bytes) {
  static constexpr std::string_view kMarks[] = {"\xEF\xBB\xBF", "\xFE\xFF", "\xFF\xFE", "<?xml"};
  for (std::string_view mark : kMarks)
    if (bytes.starts_with(mark)) return pugi::encoding_auto;
  // The Latin-1 fallback accepts every byte, so text that is not valid UTF-8 still parses.
  return IsValidUtf8(bytes) ? pugi::encoding_utf8 : pugi::encoding_latin1;
}

}  // namespace result
