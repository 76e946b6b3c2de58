#include "ber/tlv_scanner.h"

#include "ber/hex_text.h"
#include "ber/level_pass.h"

#include <algorithm>
#include <new>

namespace ber {
namespace {

// Cursor over cleaned hex text; `pos` is a character index (always even).
// Unless the text ends the input (kFinal), running into its end marks the
// cursor starved: the item in hand is then read again once more text has come.
template <bool kFinal>
class ScanCursor {
 public:
  ScanCursor(std::string_view text, std::size_t pos, std::uint32_t base) : m_text(text), m_pos(pos), m_base(base) {}

  bool OctetAvailable() { return m_text.size() - m_pos >= 2 || HitEnd(); }
  bool AtEnd() const { return m_pos >= m_text.size(); }
  std::uint32_t ByteOffset() const { return m_base + static_cast<std::uint32_t>(m_pos / 2); }
  std::size_t BytesLeft() const { return (m_text.size() - m_pos) / 2; }
  // BytesLeft() >= count, as far as the text can tell.
  bool HasBytes(std::uint64_t count) { return BytesLeft() >= count || HitEnd(); }
  std::size_t CharPos() const { return m_pos; }
  void MoveTo(std::size_t pos) { m_pos = pos; }
  bool Starved() const { return m_starved; }

  unsigned Peek(std::size_t octet = 0) const {
    const std::size_t at = m_pos + 2 * octet;
    return HexDigitValue(m_text[at]) << 4 | HexDigitValue(m_text[at + 1]);
  }
  unsigned Read() {
    const unsigned b = Peek();
    m_pos += 2;
    return b;
  }
  void Advance(std::size_t octets = 1) { m_pos += 2 * octets; }
  std::string_view Chars(std::size_t from, std::size_t count) const { return m_text.substr(from, count); }

 private:
  // Always false: the answer is "not here"; whether that is final is recorded.
  bool HitEnd() {
    if constexpr (!kFinal) m_starved = true;
    return false;
  }

  std::string_view m_text;
  std::size_t m_pos;
  std::uint32_t m_base;
  bool m_starved = false;
};

// Identifier octets. Returns false when the item fails.
template <typename Cursor>
bool ReadIdentifier(Cursor& cur, OutputList& item) {
  if (!cur.OctetAvailable()) return false;
  const unsigned first = cur.Read();
  item.tagClass = static_cast<std::int32_t>(first >> 6);
  item.type = (first & 0x20) ? 1 : 0;
  if ((first & 0x1F) != 0x1F) {
    item.number = static_cast<std::int32_t>(first & 0x1F);
    return true;
  }
  // High-tag form: every subsequent octet is consumed up to the one with bit 8 clear.
  std::uint64_t value = 0;
  int subsequent = 0;
  bool ended = false;
  while (!ended && cur.OctetAvailable()) {
    const unsigned b = cur.Read();
    ++subsequent;
    if (subsequent <= 5) value = value << 7 | (b & 0x7F);
    ended = (b & 0x80) == 0;
  }
  if (!cur.OctetAvailable() || subsequent > 5 || value > 0x7FFFFFFF) return false;
  item.number = static_cast<std::int32_t>(value);
  return true;
}

// Length octets. Returns false when the item fails.
template <typename Cursor>
bool ReadLength(Cursor& cur, OutputList& item, std::uint32_t& openIndefinite) {
  if (!cur.OctetAvailable()) return false;
  item.plength = cur.ByteOffset();
  const unsigned first = cur.Read();
  if (first < 0x80) {
    item.length = first;
  } else {
    const unsigned count = first & 0x7F;
    if (!cur.OctetAvailable()) return false;
    if (count == 0) {
      item.indefinite = true;
      item.eoclevel = ++openIndefinite;
    } else {
      std::uint32_t length = 0;
      for (unsigned k = 0; k < count; ++k) {
        // Lengths above 65535 are never read: a third length octet fails the item.
        if (k == 2 || !cur.OctetAvailable()) return false;
        length = length << 8 | cur.Read();
      }
      item.length = length;
      if (length == 0) return false;
    }
  }
  const std::uint64_t needed = std::uint64_t{item.length} + (item.eoclevel > 0 ? 2 : 0);
  item.dataflag = cur.HasBytes(needed);
  return true;
}

// Where the search for an indefinite primitive item's end-of-contents pair
// stopped when the text ran out: the next scan of the same item goes on from
// there instead of from its first content byte.
struct EndSearch {
  std::uint64_t item = UINT64_MAX;  // the item's first byte
  std::uint64_t from = 0;           // first byte not yet known to start no pair
};

// Content of a primitive item. Returns false when the item fails.
template <typename Cursor>
bool ReadPrimitiveContent(Cursor& cur, OutputList& item, EndSearch& search) {
  const std::size_t start = cur.CharPos();
  if (!cur.HasBytes(item.length)) {
    item.data = cur.Chars(start, std::string_view::npos);
    return false;
  }
  if (!item.indefinite) {
    item.data = cur.Chars(start, 2 * std::size_t{item.length});
    cur.Advance(item.length);
    return true;
  }
  // Indefinite primitive content runs up to the 00 00 pair, which stays for the next item.
  if (search.item == item.pclass && search.from > cur.ByteOffset()) cur.Advance(search.from - cur.ByteOffset());
  for (;;) {
    if (cur.BytesLeft() >= 2 && cur.Peek(0) == 0 && cur.Peek(1) == 0) break;
    cur.Advance();
    if (!cur.HasBytes(2)) {
      // The byte before may still start a pair with the next byte to come.
      search.item = item.pclass;
      search.from = std::max<std::uint64_t>(item.pdata, cur.ByteOffset() - 1);
      item.data = cur.Chars(start, cur.CharPos() - start);
      return false;
    }
  }
  item.data = cur.Chars(start, cur.CharPos() - start);
  return true;
}

template <bool kFinal>
ScanEnd ScanLoop(std::string_view text, std::size_t& pos, std::uint32_t base, ScanProgress& progress,
                 std::vector<OutputList>& items) {
  // The state lives in locals while the loop runs: stores into the list could
  // otherwise alias it and force a reload after every item.
  ScanCursor<kFinal> cur(text, pos, base);
  std::uint32_t openIndefinite = progress.openIndefinite;
  std::uint64_t coveredTo = progress.coveredTo;
  std::size_t settledItems = progress.settledItems;
  EndSearch search{progress.searchItem, progress.searchFrom};
  const auto leave = [&](std::size_t at, ScanEnd end) {
    pos = at;
    progress.openIndefinite = openIndefinite;
    progress.coveredTo = coveredTo;
    progress.settledItems = settledItems;
    progress.searchItem = search.item;
    progress.searchFrom = search.from;
    return end;
  };
  for (;;) {
    const std::size_t itemStart = cur.CharPos();
    if (cur.AtEnd()) return leave(itemStart, kFinal ? ScanEnd::Complete : ScanEnd::NeedMore);
    OutputList item;
    item.eoclevel = openIndefinite;
    item.pclass = cur.ByteOffset();
    const std::uint32_t openBefore = openIndefinite;

    bool ok = ReadIdentifier(cur, item) && ReadLength(cur, item, openIndefinite);
    if (ok) {
      const bool endOfContents = text.compare(itemStart, 4, "0000") == 0 && openIndefinite > 0;
      if (endOfContents) {
        item.tagClass = kEndOfContents;
        item.type = kEndOfContents;
        item.pdata = 0;
        item.dataflag = true;
        --openIndefinite;
      } else {
        item.pdata = cur.ByteOffset();
        if (item.type == 0) {
          ok = ReadPrimitiveContent(cur, item, search);
        } else if (!item.indefinite && item.length > 0) {
          coveredTo = std::max(coveredTo, std::uint64_t{item.pdata} + item.length);
        }
      }
    }
    if (cur.Starved()) {
      // The item runs past the text: read it again, whole, when more has come.
      openIndefinite = openBefore;
      return leave(itemStart, ScanEnd::NeedMore);
    }
    item.struclen = cur.ByteOffset() - item.pclass;
    try {
      items.push_back(item);
    } catch (...) {
      openIndefinite = openBefore;
      leave(itemStart, ScanEnd::Stopped);
      throw;
    }
    if (!ok) return leave(cur.CharPos(), ScanEnd::Stopped);
    if (openIndefinite == 0 && cur.ByteOffset() >= coveredTo) settledItems = items.size();
  }
}

}  // namespace

ScanEnd ScanItemsFrom(std::string_view text, std::size_t& pos, std::uint32_t base, bool final, ScanProgress& progress,
                      std::vector<OutputList>& items) {
  // Typical records average well over eight bytes an item; reserving for that
  // saves the repeated moves of a large list as it grows. A list that is
  // still held from earlier text (a record that has not closed) grows by half
  // at least, so that feeding it block by block moves it a bounded number of
  // times. Only a speed-up: when memory is short the list grows as it goes.
  const std::size_t wanted = items.size() + (text.size() - pos) / 16 + 16;
  if (wanted > items.capacity()) {
    try {
      items.reserve(std::max(wanted, items.capacity() + items.capacity() / 2));
    } catch (const std::bad_alloc&) {
    }
  }
  return final ? ScanLoop<true>(text, pos, base, progress, items) : ScanLoop<false>(text, pos, base, progress, items);
}

std::uint32_t ScanItems(std::string_view cleaned, std::vector<OutputList>& items) {
  std::size_t pos = 0;
  ScanProgress progress;
  ScanItemsFrom(cleaned, pos, 0, true, progress, items);
  return static_cast<std::uint32_t>(pos / 2);
}

ScanResult ScanBer(std::string hexText) {
  ScanResult result;
  result.status = DecodeStatus::Ok();
  std::uint32_t analysed = 0;
  try {
    CleanHexInPlace(hexText, true);
    if (hexText.size() / 2 > kMaxInputBytes) {
      result.oversized = true;
      return result;
    }
    result.inputLength = static_cast<std::uint32_t>(hexText.size() / 2);
    result.text = std::make_unique<const std::string>(std::move(hexText));
    const std::string_view cleaned = *result.text;
    analysed = ScanItems(cleaned, result.items);
    result.analysedLength = analysed;
    AssignLevels(result.items);
  } catch (...) {
    // Exhausted memory mid-scan: the items read so far still make a document.
    result.status = DecodeStatus::GeneralError();
    if (!result.items.empty()) {
      const OutputList& last = result.items.back();
      result.analysedLength = last.pclass + last.struclen;
    }
  }
  return result;
}

}  // namespace ber
