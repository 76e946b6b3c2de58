#include "ber/input_reader.h"

#include <openssl/evp.h>

#include <array>
#include <cstdint>

namespace ber {

namespace {

constexpr std::string_view kBegin = "-----BEGIN ";
constexpr std::string_view kEnd = "-----END ";
constexpr std::string_view kDashes = "-----";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Character classes, one bit each, so that one pass over a large file can rule
// out every text form at once.
enum : std::uint8_t {
  kHexDigit = 1,
  kHexSeparator = 2,  // skipped by the hex helpers like any non-digit; only these count as text
  kBase64 = 4,
  kPad = 8,
  kSpace = 16,
};

constexpr std::array<std::uint8_t, 256> MakeClasses() {
  std::array<std::uint8_t, 256> classes{};
  for (int c = '0'; c <= '9'; ++c) classes[c] |= kHexDigit | kBase64;
  for (int c = 'A'; c <= 'Z'; ++c) classes[c] |= kBase64;
  for (int c = 'a'; c <= 'z'; ++c) classes[c] |= kBase64;
  for (int c = 'A'; c <= 'F'; ++c) classes[c] |= kHexDigit;
  for (int c = 'a'; c <= 'f'; ++c) classes[c] |= kHexDigit;
  classes['+'] |= kBase64;
  classes['/'] |= kBase64;
  classes['='] |= kPad;
  for (char c : {' ', '\t', '\r', '\n', '\f', '\v'}) classes[static_cast<unsigned char>(c)] |= kSpace | kHexSeparator;
  for (char c : {':', ',', ';', '-', '.', '_'}) classes[static_cast<unsigned char>(c)] |= kHexSeparator;
  return classes;
}

constexpr std::array<std::uint8_t, 256> kClasses = MakeClasses();

std::uint8_t ClassOf(char c) {
  return kClasses[static_cast<unsigned char>(c)];
}

std::string Quoted(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x21 && byte < 0x7F) return std::string("'") + c + "'";
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("byte 0x") + kDigits[byte >> 4] + kDigits[byte & 15];
}

// A line without its line break and trailing white space (PEM lines from other
// systems end in CR LF, or in blanks added by mail programs).
std::string_view TrimRight(std::string_view line) {
  while (!line.empty() && (ClassOf(line.back()) & kSpace) != 0) line.remove_suffix(1);
  return line;
}

// Collects base64 characters line by line, checks the grouping and padding, and
// decodes through OpenSSL. Line numbers make the one-line error useful in a large file.
class Base64Collector {
 public:
  // `buffer` holds the characters; a caller reading several blocks hands the same one
  // to each, so that its capacity is reused.
  Base64Collector(std::string context, std::size_t firstLine, std::string& buffer)
      : m_context(std::move(context)), m_text(buffer), m_lastLine(firstLine) {
    m_text.clear();
  }

  // False with an error when the line holds a character that cannot be there.
  bool Feed(std::string_view line, std::size_t lineNumber, std::string& error) {
    // Most lines are base64 characters only: those are checked and appended in one piece.
    if (m_pads == 0) {
      std::size_t run = 0;
      while (run < line.size() && (ClassOf(line[run]) & kBase64) != 0) ++run;
      m_text.append(line.data(), run);
      line.remove_prefix(run);
    }
    for (char c : line) {
      const std::uint8_t charClass = ClassOf(c);
      if ((charClass & kSpace) != 0) continue;
      if ((charClass & kPad) != 0) {
        if (m_pads == 0) m_padLine = lineNumber;
        ++m_pads;
        m_text.push_back(c);
        continue;
      }
      if ((charClass & kBase64) == 0) {
        m_foreignCharacter = true;
        error = At(lineNumber) + Quoted(c) + " is not a base64 character";
        return false;
      }
      if (m_pads != 0) {
        error = At(m_padLine) + "'=' stands before the end of the " + m_context;
        return false;
      }
      m_text.push_back(c);
    }
    m_lastLine = lineNumber;
    return true;
  }

  // Appends the decoded bytes to `out`; false with an error for a broken text.
  bool Finish(std::string& out, std::string& error) const {
    if (m_text.empty()) {
      error = At(m_lastLine) + "the " + m_context + " holds no base64 characters";
      return false;
    }
    if (m_text.size() % 4 != 0) {
      error = At(m_lastLine) + "the " + m_context + " ends inside a group of four characters (" +
              std::to_string(m_text.size()) + " characters)";
      return false;
    }
    if (m_pads > 2) {
      error =
          At(m_padLine) + "the " + m_context + " ends in " + std::to_string(m_pads) + " '=', at most 2 may stand there";
      return false;
    }
    const std::size_t start = out.size();
    out.resize(start + m_text.size() / 4 * 3);
    // EVP_DecodeBlock takes an int length: whole groups of four, a megabyte at a time.
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    std::size_t written = start;
    for (std::size_t offset = 0; offset < m_text.size(); offset += kChunk) {
      const std::size_t length = std::min(kChunk, m_text.size() - offset);
      const int got =
          EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data() + written),
                          reinterpret_cast<const unsigned char*>(m_text.data() + offset), static_cast<int>(length));
      if (got < 0) {
        out.resize(start);
        error = At(m_lastLine) + "the " + m_context + " does not decode";
        return false;
      }
      written += static_cast<std::size_t>(got);
    }
    // EVP_DecodeBlock counts the padding as zero bytes.
    out.resize(written - m_pads);
    return true;
  }

  // True when Feed stopped at a character that is neither base64 nor white space.
  bool SawForeignCharacter() const { return m_foreignCharacter; }

 private:
  static std::string At(std::size_t lineNumber) { return "line " + std::to_string(lineNumber) + ": "; }

  std::string m_context;
  std::string& m_text;
  std::size_t m_pads = 0;
  std::size_t m_padLine = 0;
  std::size_t m_lastLine;
  bool m_foreignCharacter = false;
};

// Calls visit(line, lineNumber) for every line, without its '\n'; stops when visit returns false.
template <class Visit>
bool ForEachLine(std::string_view text, Visit&& visit) {
  std::size_t lineNumber = 1;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    if (!visit(line, lineNumber)) return false;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
    ++lineNumber;
  }
  return true;
}

bool HasBeginLine(std::string_view text) {
  for (std::size_t at = text.find(kBegin); at != std::string_view::npos; at = text.find(kBegin, at + 1))
    if (at == 0 || text[at - 1] == '\n') return true;
  return false;
}

InputReadResult Failure(std::string error) {
  InputReadResult result;
  result.error = std::move(error);
  return result;
}

InputReadResult ReadPem(std::string_view text) {
  InputData data;
  data.form = InputForm::Pem;
  data.bytes.reserve(text.size() / 4 * 3);
  std::string error;
  std::string buffer;
  buffer.reserve(text.size());
  std::optional<Base64Collector> body;
  std::string label;
  std::size_t beginLine = 0;
  bool inBody = false;  // past the headers' place: the first body line has been seen

  const bool read = ForEachLine(text, [&](std::string_view rawLine, std::size_t lineNumber) {
    const std::string_view line = TrimRight(rawLine);
    const auto at = [lineNumber] { return "line " + std::to_string(lineNumber) + ": "; };
    const bool isBegin = line.substr(0, kBegin.size()) == kBegin;
    const bool isEnd = line.substr(0, kEnd.size()) == kEnd;
    if (!body) {
      if (isEnd) {
        error = at() + "END line without a BEGIN line";
        return false;
      }
      if (!isBegin) return true;  // text around the blocks
      if (line.size() < kBegin.size() + kDashes.size() || line.substr(line.size() - kDashes.size()) != kDashes) {
        error = at() + "BEGIN line does not end in '-----'";
        return false;
      }
      label = std::string(line.substr(kBegin.size(), line.size() - kBegin.size() - kDashes.size()));
      body.emplace("PEM block \"" + label + "\"", lineNumber, buffer);
      beginLine = lineNumber;
      inBody = false;
      return true;
    }
    if (isBegin) {
      error = "line " + std::to_string(beginLine) + ": PEM block \"" + label + "\" has no END line before line " +
              std::to_string(lineNumber);
      return false;
    }
    if (isEnd) {
      const std::string expected = std::string(kEnd) + label + std::string(kDashes);
      if (line != expected) {
        error = at() + "\"" + std::string(line) + "\" does not close the block begun on line " +
                std::to_string(beginLine) + " (\"" + expected + "\" expected)";
        return false;
      }
      if (!body->Finish(data.bytes, error)) return false;
      body.reset();
      return true;
    }
    if (!inBody && line.find(':') != std::string_view::npos) {
      error = at() + "PEM block \"" + label + "\" has headers (an encrypted key?), which are not read";
      return false;
    }
    if (!line.empty()) inBody = true;
    return body->Feed(line, lineNumber, error);
  });
  if (!read) return Failure(std::move(error));
  if (body) return Failure("line " + std::to_string(beginLine) + ": PEM block \"" + label + "\" has no END line");
  InputReadResult result;
  result.data = std::move(data);
  return result;
}

// Text of base64 characters, '=' and white space only.
bool IsBase64Alphabet(std::string_view text) {
  for (char c : text)
    if ((ClassOf(c) & (kBase64 | kPad | kSpace)) == 0) return false;
  return true;
}

// Nothing when a character outside base64 and white space shows the text is not
// base64 at all; an error when it is base64 that does not decode cleanly.
std::optional<InputReadResult> ReadBase64(std::string_view text) {
  InputData data;
  data.form = InputForm::Base64;
  std::string buffer;
  buffer.reserve(text.size());
  Base64Collector collector("base64 text", 1, buffer);
  std::string error;
  const bool read = ForEachLine(
      text, [&](std::string_view line, std::size_t lineNumber) { return collector.Feed(line, lineNumber, error); });
  if (!read || !collector.Finish(data.bytes, error)) {
    // Bad padding found before a foreign character further on is still not base64.
    if (collector.SawForeignCharacter() || !IsBase64Alphabet(text)) return std::nullopt;
    return Failure(std::move(error));
  }
  InputReadResult result;
  result.data = std::move(data);
  return result;
}

}  // namespace

const char* InputFormName(InputForm form) {
  switch (form) {
    case InputForm::Hex:
      return "hex text";
    case InputForm::Pem:
      return "PEM";
    case InputForm::Base64:
      return "base64";
    case InputForm::Bytes:
      break;
  }
  return "bytes";
}

InputReadResult ReadBerInput(std::string_view fileBytes) {
  if (fileBytes.empty()) return Failure("the input is empty");
  std::string_view text = fileBytes;
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());

  if (HasBeginLine(text)) return ReadPem(text);

  // Hex digits and separators to the end make hex text; the scan stops at the
  // first other character, so binary data costs almost nothing here.
  bool hexOnly = true;
  bool anyHexDigit = false;
  bool anyNonSpace = false;
  for (char c : text) {
    const std::uint8_t charClass = ClassOf(c);
    if ((charClass & (kHexDigit | kHexSeparator)) == 0) {
      hexOnly = false;
      break;
    }
    anyHexDigit = anyHexDigit || (charClass & kHexDigit) != 0;
    anyNonSpace = anyNonSpace || (charClass & kSpace) == 0;
  }
  if (hexOnly && !anyNonSpace) return Failure("the input holds only white space");

  InputReadResult result;
  if (hexOnly && anyHexDigit) {
    result.data.emplace();
    result.data->form = InputForm::Hex;
    result.data->hexText.assign(text);
    return result;
  }
  if (std::optional<InputReadResult> base64 = ReadBase64(text)) return std::move(*base64);
  result.data.emplace();
  result.data->form = InputForm::Bytes;
  result.data->bytes.assign(fileBytes);  // the mark, if any, is part of the bytes
  return result;
}

std::string ToBase64(std::string_view bytes, bool lineBreaks) {
  // 48 bytes make one 64-character line; without breaks, large groups keep the calls few.
  const std::size_t group = lineBreaks ? 48 : 3 * (std::size_t{1} << 18);
  const std::size_t groups = (bytes.size() + group - 1) / group;
  std::string out;
  out.resize((bytes.size() + 2) / 3 * 4 + (lineBreaks ? groups : 0) + 1);
  std::size_t written = 0;
  for (std::size_t offset = 0; offset < bytes.size(); offset += group) {
    const std::size_t length = std::min(group, bytes.size() - offset);
    written += static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + written),
                                                        reinterpret_cast<const unsigned char*>(bytes.data() + offset),
                                                        static_cast<int>(length)));
    if (lineBreaks) out[written++] = '\n';
  }
  out.resize(written);  // drops the terminating zero EVP_EncodeBlock writes
  return out;
}

std::string ToPem(std::string_view bytes, std::string_view label) {
  std::string out;
  out.append(kBegin).append(label).append(kDashes).push_back('\n');
  out.append(ToBase64(bytes, true));
  out.append(kEnd).append(label).append(kDashes).push_back('\n');
  return out;
}

}  // namespace ber
