/*
 * Reads files into byte strings, tells result documents from BER data by their start, and decodes
 * BER data through the ber library. ReadRestBytes repeats ReadMoreBytes until the stream stops
 * being good. IsResultDocumentText inspects only a head of the bytes. DecodeBerFile turns the
 * bytes into hex, hands it to DecodeBer, and keeps the input hex beside the document.
 */
#include "viewlogic/workbench/ber_file.h"

#include <algorithm>
#include <cctype>

#include "ber/ber_decoder.h"
#include "ber/hex_text.h"
#include "ber/input_reader.h"

namespace viewlogic {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  // substr clamps to the text's size, so a text shorter than the prefix simply compares unequal.
  return text.substr(0, prefix.size()) == prefix;
}

// Skips `open` ... `close`; false when the close is missing.
bool SkipPast(std::string_view& text, std::string_view close) {
  const std::size_t end = text.find(close);
  // On failure the text is left unchanged.
  if (end == std::string_view::npos) return false;
  text.remove_prefix(end + close.size());
  return true;
}

}  // namespace

bool ReadMoreBytes(std::istream& in, std::size_t count, std::string& bytes) {
  const std::size_t start = bytes.size();
  bytes.resize(start + count);
  in.read(bytes.data() + start, static_cast<std::streamsize>(count));
  // Shrinks back to what was actually read, which is less than count at the end of the file.
  bytes.resize(start + static_cast<std::size_t>(in.gcount()));
  // A short read at the end sets eof and fail, which are not errors; only bad() counts as one.
  return !in.bad();
}

bool ReadRestBytes(std::istream& in, std::uintmax_t fileSize, std::string& bytes) {
  // One byte more than the size says, so that the end is seen without a second read.
  std::size_t step = fileSize > bytes.size() ? static_cast<std::size_t>(fileSize - bytes.size()) + 1 : 0;
  step = std::max<std::size_t>(step, std::size_t{64} << 10);
  while (in.good()) {
    if (!ReadMoreBytes(in, step, bytes)) return false;
    // Each further read is at least as large as what is already held, so a file longer than its
    // hint still needs only a few reallocations.
    step = std::max(step, bytes.size());
  }
  return !in.bad();
}

bool IsResultDocumentText(std::string_view head) {
  // Skips a UTF-8 byte-order mark.
  if (StartsWith(head, "\xEF\xBB\xBF")) head.remove_prefix(3);
  for (;;) {
    while (!head.empty() && std::isspace(static_cast<unsigned char>(head.front()))) head.remove_prefix(1);
    if (StartsWith(head, "<?")) {
      // A head cut off inside a declaration or comment is not taken as a result document.
      if (!SkipPast(head, "?>")) return false;
    } else if (StartsWith(head, "<!--")) {
      if (!SkipPast(head, "-->")) return false;
    } else {
      break;
    }
  }
  constexpr std::string_view kRoot = "ASN1_BER_DECODER";
  // Needs '<', the name and one more character to tell where the name ends.
  if (head.size() < kRoot.size() + 2 || head.front() != '<') return false;
  for (std::size_t i = 0; i < kRoot.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(head[i + 1])) != kRoot[i]) return false;
  const char after = head[kRoot.size() + 1];
  // The character after the name must end it, so a longer name such as ASN1_BER_DECODERX is
  // rejected.
  return after == '>' || after == '/' || std::isspace(static_cast<unsigned char>(after));
}

BerFileDecode DecodeBerFile(std::string_view fileBytes) {
  BerFileDecode decoded;
  ber::InputReadResult read = ber::ReadBerInput(fileBytes);
  if (!read.data) {
    decoded.error = read.error;
    return decoded;
  }
  const bool typed = read.data->form == ber::InputForm::Hex;
  // Hex text goes to the engine as typed; other forms as the hex of their bytes.
  const std::string hex = typed ? read.data->hexText : ber::BytesToHex(read.data->bytes);
  decoded.document = ber::DecodeBer(hex);
  if (!decoded.document) {
    // Any failure of DecodeBer is reported with this one fixed message.
    decoded.error = "ASN.1 Decoder Error";
    return decoded;
  }
  // Typed hex is stored through HexOnly; hex made by BytesToHex is stored as it is.
  decoded.inputHex = typed ? ber::HexOnly(hex) : hex;
  return decoded;
}

}  // namespace viewlogic
