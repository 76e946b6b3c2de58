#include "fuzz/decode_ber_target.h"

#include "fuzz/fuzz_check.h"

#include "ber/ber_decoder.h"
#include "ber/hex_text.h"
#include "ber/tag_names.h"
#include "ber/tlv_scanner.h"
#include "ber/value_render.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {
namespace {

constexpr std::string_view kDocumentStart = "<ASN1_BER_DECODER>\r\n";
constexpr std::string_view kDocumentEnd = "</ASN1_BER_DECODER>\r\n";
constexpr std::string_view kCrLf = "\r\n";
// Statistics and status between the last element and the root's end tag.
constexpr std::size_t kClosingBlockLines = 8;
// The direct level walk is quadratic; beyond this many items only the local rules are checked.
constexpr std::size_t kMaxItemsForDirectWalk = 512;

class StringSink : public ber::DocumentSink {
 public:
  bool Write(std::string_view chunk) override {
    text.append(chunk);
    return true;
  }
  std::string text;
};

bool IsInside(std::string_view part, std::string_view whole) {
  const auto begin = reinterpret_cast<std::uintptr_t>(whole.data());
  const auto at = reinterpret_cast<std::uintptr_t>(part.data());
  return at >= begin && at - begin <= whole.size() && part.size() <= whole.size() - (at - begin);
}

// Levels by the direct walk: every constructed item raises the items it
// covers, one by one, as long as its extent lasts.
std::vector<std::int32_t> DirectLevels(const std::vector<ber::OutputList>& items) {
  std::vector<std::int32_t> levels(items.size(), 0);
  for (std::size_t k = 0; k < items.size(); ++k) {
    const ber::OutputList& item = items[k];
    if (item.type != 1) continue;
    if (item.indefinite) {
      for (std::size_t j = k + 1; j < items.size(); ++j) {
        if (items[j].IsEndOfContents() && items[j].eoclevel == item.eoclevel) break;
        ++levels[j];
      }
      continue;
    }
    std::int64_t remaining = item.length;
    for (std::size_t j = k + 1; remaining > 0 && j < items.size(); ++j) {
      ++levels[j];
      remaining -= items[j].struclen;
    }
  }
  return levels;
}

// Fields of an item the scan completed, i.e. every item but possibly the last.
void CheckCompleteItem(const ber::OutputList& item, const ber::OutputList& next, std::uint32_t& openIndefinite) {
  const std::uint32_t end = item.pclass + item.struclen;
  FUZZ_REQUIRE(item.struclen >= 2);
  FUZZ_REQUIRE(item.plength > item.pclass);
  if (item.IsEndOfContents()) {
    FUZZ_REQUIRE(item.type == ber::kEndOfContents && item.number == 0 && item.length == 0);
    FUZZ_REQUIRE(item.struclen == 2 && item.pdata == 0 && item.dataflag && item.data.empty());
    FUZZ_REQUIRE(openIndefinite > 0 && item.eoclevel == openIndefinite);
    --openIndefinite;
    return;
  }
  FUZZ_REQUIRE(item.tagClass >= 0 && item.tagClass <= 3 && (item.type == 0 || item.type == 1));
  FUZZ_REQUIRE(item.number >= 0);
  FUZZ_REQUIRE(item.plength < item.pdata && item.pdata <= end);
  if (item.indefinite) {
    FUZZ_REQUIRE(item.length == 0);
    FUZZ_REQUIRE(item.eoclevel == ++openIndefinite);
  } else {
    FUZZ_REQUIRE(item.eoclevel == openIndefinite);
  }
  if (item.type == 1) {
    FUZZ_REQUIRE(item.pdata == end && item.data.empty());
    return;
  }
  FUZZ_REQUIRE(item.data.size() == 2 * std::size_t{end - item.pdata});
  if (item.indefinite) {
    // Indefinite primitive content stops right before the 00 00 pair that closes it.
    FUZZ_REQUIRE(next.IsEndOfContents() && next.eoclevel == item.eoclevel);
  } else {
    FUZZ_REQUIRE(item.data.size() == 2 * std::size_t{item.length});
  }
}

void CheckScan(const ber::ScanResult& scan, const std::string& hexText) {
  FUZZ_REQUIRE(!scan.oversized);
  FUZZ_REQUIRE(scan.status.code == "200" && scan.status.description == "OK");
  FUZZ_REQUIRE(scan.text != nullptr);
  const std::string_view text = *scan.text;
  FUZZ_REQUIRE(text == ber::CleanHex(hexText, true));
  FUZZ_REQUIRE(scan.inputLength == text.size() / 2);
  FUZZ_REQUIRE(scan.analysedLength <= scan.inputLength);
  FUZZ_REQUIRE(scan.items.empty() == (scan.inputLength == 0));

  const std::vector<ber::OutputList>& items = scan.items;
  std::uint32_t position = 0;
  std::uint32_t openIndefinite = 0;
  for (std::size_t k = 0; k < items.size(); ++k) {
    const ber::OutputList& item = items[k];
    FUZZ_REQUIRE(item.pclass == position);
    FUZZ_REQUIRE(item.struclen > 0);
    FUZZ_REQUIRE(std::uint64_t{item.pclass} + item.struclen <= scan.analysedLength);
    position = item.pclass + item.struclen;
    FUZZ_REQUIRE(item.length <= 0xFFFF);  // at most two length octets are ever read
    FUZZ_REQUIRE(item.level >= 0);
    if (k == 0)
      FUZZ_REQUIRE(item.level == 0);
    else {
      const ber::OutputList& previous = items[k - 1];
      const bool opens = previous.type == 1 && !previous.IsEndOfContents();
      FUZZ_REQUIRE(item.level <= previous.level + (opens ? 1 : 0));
    }
    if (!item.data.empty()) {
      FUZZ_REQUIRE(IsInside(item.data, text));
      FUZZ_REQUIRE(item.data.data() == text.data() + 2 * std::size_t{item.pdata});
    }
    if (k + 1 < items.size()) CheckCompleteItem(item, items[k + 1], openIndefinite);
  }
  FUZZ_REQUIRE(position == scan.analysedLength);

  if (items.size() <= kMaxItemsForDirectWalk) {
    const std::vector<std::int32_t> levels = DirectLevels(items);
    for (std::size_t k = 0; k < items.size(); ++k) FUZZ_REQUIRE(items[k].level == levels[k]);
  }
}

std::string_view TakeLine(std::string_view& doc) {
  const std::size_t end = doc.find(kCrLf);
  FUZZ_REQUIRE(end != std::string_view::npos);
  const std::string_view line = doc.substr(0, end);
  doc.remove_prefix(end + kCrLf.size());
  return line;
}

// The element lines, one after the other: every item but the end-of-contents
// markers has its start tag at the depth of its level, with its positions and
// rendered value; each constructed element closes before the next item outside it.
void CheckElements(std::string_view doc, const std::vector<ber::OutputList>& items) {
  doc.remove_prefix(kDocumentStart.size());
  std::vector<std::string> open;
  std::string expected;
  for (const ber::OutputList& item : items) {
    if (item.IsEndOfContents()) continue;
    while (open.size() > static_cast<std::size_t>(item.level)) {
      FUZZ_REQUIRE(TakeLine(doc) == "</" + open.back() + ">");
      open.pop_back();
    }
    FUZZ_REQUIRE(open.size() == static_cast<std::size_t>(item.level));

    std::string name;
    ber::AppendElementName(name, item.tagClass, item.type, item.number);
    expected = "<" + name + " pos=\"" + std::to_string(item.pclass) + ".0\" datlen=\"" + std::to_string(item.length) +
               "\" lenpos=\"" + std::to_string(item.plength) + "\" datpos=\"" + std::to_string(item.pdata) + "\"";
    const std::string_view typeName = ber::UniversalTypeName(item.number);
    if (item.tagClass == 0 && item.type == 0 && !typeName.empty()) {
      if (const std::optional<std::string> value = ber::RenderValue(typeName, item.data))
        expected += " dr=\"" + ber::EscapeChars(*value) + "\"";
    }
    expected += ">";
    if (item.type == 0) expected += std::string(item.data) + "</" + name + ">";
    FUZZ_REQUIRE(TakeLine(doc) == expected);
    if (item.type == 1) open.push_back(std::move(name));
  }
  while (!open.empty()) {
    FUZZ_REQUIRE(TakeLine(doc) == "</" + open.back() + ">");
    open.pop_back();
  }
  // Only the closing block and the root's end tag are left.
  for (std::size_t k = 0; k < kClosingBlockLines; ++k) {
    const std::string_view line = TakeLine(doc);
    FUZZ_REQUIRE(line.starts_with("<") && line.ends_with(">"));
  }
  FUZZ_REQUIRE(doc == kDocumentEnd);
}

void CheckDocument(const std::string& hexText) {
  const ber::ScanResult scan = ber::ScanBer(hexText);
  CheckScan(scan, hexText);

  const std::optional<std::string> document = ber::DecodeBer(hexText);
  FUZZ_REQUIRE(document.has_value());
  const std::string_view doc = *document;
  FUZZ_REQUIRE(doc.starts_with(kDocumentStart));
  FUZZ_REQUIRE(doc.ends_with(kDocumentEnd));

  // Printable ASCII only, and every line break is CR LF: values are escaped, data is hex.
  std::size_t lines = 0;
  for (std::size_t i = 0; i < doc.size(); ++i) {
    const auto c = static_cast<unsigned char>(doc[i]);
    if (c == '\r') {
      FUZZ_REQUIRE(i + 1 < doc.size() && doc[i + 1] == '\n');
      ++lines;
      ++i;
      continue;
    }
    FUZZ_REQUIRE(c >= 0x20 && c < 0x7F);
  }
  FUZZ_REQUIRE(lines >= kClosingBlockLines + 2);
  CheckElements(doc, scan.items);

  StringSink sink;
  FUZZ_REQUIRE(ber::DecodeBer(hexText, sink));
  FUZZ_REQUIRE(sink.text == doc);
}

}  // namespace

void RunDecodeBerTarget(std::string_view input) {
  // As typed: any bytes, of which only the hex digits count.
  CheckDocument(std::string(input));
  // As the hex digits of the raw bytes, the way a binary file is decoded.
  CheckDocument(ber::BytesToHex(input));
}

}  // namespace fuzz
