/*
 * Writes a result document back out, optionally inserting an input-data line before the first
 * closing root line. Bytes come from a ByteSource, either a string or a file, and LineSplitter
 * cuts them into lines that keep their own ends. Saving takes two passes over the source:
 * FindClosingLine finds the closing line's index, then WriteSaved copies the lines into a sink
 * that either appends to a string or writes to an atomic file writer. With no closing line, the
 * second pass copies raw chunks unchanged.
 */
#include "result/result_saver.h"

#include <cstdio>
#include <limits>

#include "platform/atomic_file.h"
#include "result/xml_text.h"

namespace result {

namespace {

// Means "no closing line found"; passed to WriteSaved, it also selects the raw byte copy.
constexpr std::size_t kNoLine = std::numeric_limits<std::size_t>::max();
constexpr std::size_t kChunkSize = 1 << 20;

struct Line {
  std::string_view text;  // without its end
  std::string_view end;   // "\r\n", "\n", "\r" or empty for a last line without one
};

// Where a line splitter gets its bytes.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Appends up to `count` bytes; 0 at the end or on an error.
  virtual std::size_t Read(std::string& into, std::size_t count) = 0;
  virtual bool Failed() const { return false; }
};

class StringSource final : public ByteSource {
 public:
  explicit StringSource(std::string_view text) : m_text(text) {}
  std::size_t Read(std::string& into, std::size_t count) override {
    const std::string_view piece = m_text.substr(0, count);
    into.append(piece);
    m_text.remove_prefix(piece.size());
    return piece.size();
  }

 private:
  std::string_view m_text;
};

class FileSource final : public ByteSource {
 public:
  // fopen may open a directory, so a directory is marked failed: Opened reports false and Read
  // returns nothing.
  explicit FileSource(const std::filesystem::path& path) : m_file(std::fopen(path.c_str(), "rb")) {
    std::error_code ec;
    if (m_file && std::filesystem::is_directory(path, ec)) m_failed = true;
  }
  ~FileSource() override {
    if (m_file) std::fclose(m_file);
  }
  bool Opened() const { return m_file != nullptr && !m_failed; }
  std::size_t Read(std::string& into, std::size_t count) override {
    if (!Opened()) return 0;
    const std::size_t old = into.size();
    // Makes room for a full chunk, then shrinks to what fread delivered, so a short read at end of
    // file leaves no stray bytes.
    into.resize(old + count);
    const std::size_t got = std::fread(into.data() + old, 1, count, m_file);
    into.resize(old + got);
    // Only a zero read with the error flag set is a failure; a zero read at end of file is the
    // normal end.
    if (got == 0 && std::ferror(m_file)) m_failed = true;
    return got;
  }
  bool Failed() const override { return m_failed; }

 private:
  std::FILE* m_file;
  bool m_failed = false;
};

// Splits a byte stream at CR LF, LF and lone CR, keeping each line's own end. The
// views stay valid until the next call of Next.
class LineSplitter {
 public:
  explicit LineSplitter(ByteSource& source) : m_source(source) {}

  bool Next(Line& line) {
    for (;;) {
      // Example: with "a\r" in the buffer and the source not ended, the CR is incomplete, so more
      // is read; a following "\n" makes the end "\r\n".
      const std::size_t stop = m_buffer.find_first_of("\r\n", m_start);
      // A CR at the buffer's end may be the first half of CR LF.
      const bool complete = stop != std::string::npos && (m_buffer[stop] == '\n' || stop + 1 < m_buffer.size());
      if (complete || m_ended) {
        // A stream whose last line has an end yields no extra empty line after it.
        if (m_start >= m_buffer.size()) return false;
        const std::string_view all(m_buffer);
        // Only reached once the source has ended: the rest is a last line without an end.
        if (stop == std::string::npos) {
          line = {all.substr(m_start), {}};
          m_start = m_buffer.size();
          return true;
        }
        const std::size_t endLength = (all[stop] == '\r' && stop + 1 < all.size() && all[stop + 1] == '\n') ? 2 : 1;
        line = {all.substr(m_start, stop - m_start), all.substr(stop, endLength)};
        m_start = stop + endLength;
        return true;
      }
      // Dropping consumed bytes before reading more keeps the buffer to one partial line plus a
      // chunk; it also moves the bytes, which is why earlier views die at the next call.
      m_buffer.erase(0, m_start);
      m_start = 0;
      // A zero read, at the end or on an error, ends the stream; callers check Failed themselves.
      if (m_source.Read(m_buffer, kChunkSize) == 0) m_ended = true;
    }
  }

 private:
  ByteSource& m_source;
  std::string m_buffer;
  std::size_t m_start = 0;
  bool m_ended = false;
};

// The line text without its end is compared, with no trimming, so an indented closing tag is not a
// closing line.
bool IsClosingLine(std::string_view line) {
  return EqualsIgnoreCase(line, "</ASN1_BER_DECODER>");
}

bool IsWholeLineSection(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  const std::size_t last = line.find_last_not_of(" \t");
  if (first == std::string_view::npos) return false;
  line = line.substr(first, last - first + 1);
  constexpr std::string_view kOpen = "<TESSALYREQUESTINPUTDATA";
  constexpr std::string_view kClose = "</TESSALYREQUESTINPUTDATA>";
  // The size test keeps the index kOpen.size() inside the line. Example:
  // "<TESSALYREQUESTINPUTDATA>x</TESSALYREQUESTINPUTDATA>" matches, but
  // "<TESSALYREQUESTINPUTDATAX>…" does not.
  return line.size() >= kOpen.size() + kClose.size() && EqualsIgnoreCase(line.substr(0, kOpen.size()), kOpen) &&
         (line[kOpen.size()] == '>' || line[kOpen.size()] == ' ') &&
         EqualsIgnoreCase(line.substr(line.size() - kClose.size()), kClose);
}

// The index of the first closing root line, or kNoLine.
std::size_t FindClosingLine(ByteSource& source) {
  LineSplitter lines(source);
  Line line;
  for (std::size_t index = 0; lines.Next(line); ++index)
    if (IsClosingLine(line.text)) return index;
  return kNoLine;
}

// Copies the lines, putting the input-data line before line `closing` and leaving
// out whole-line sections; with closing == kNoLine the bytes pass unchanged.
template <class Sink>
bool WriteSaved(ByteSource& source, std::size_t closing, std::string_view inputHex, Sink&& write) {
  if (closing == kNoLine) {
    std::string chunk;
    while (source.Read(chunk, kChunkSize) > 0) {
      if (!write(chunk)) return false;
      chunk.clear();
    }
    return true;
  }
  LineSplitter lines(source);
  Line line;
  for (std::size_t index = 0; lines.Next(line); ++index) {
    // The inserted line takes the closing line's end, or CR LF when the closing line is the last
    // one and has none.
    if (index == closing) {
      if (!write(InputDataLine(inputHex)) || !write(line.end.empty() ? std::string_view("\r\n") : line.end))
        return false;
    }
    // A section is dropped wherever it stands, before or after the closing line; the inserted line
    // is written directly and is never tested.
    if (IsWholeLineSection(line.text)) continue;
    if (!write(line.text) || !write(line.end)) return false;
  }
  return true;
}

}  // namespace

std::string InputDataLine(std::string_view inputHex) {
  std::string line =
      "<TessalyRequestInputData><TESSALY_ORDER><PDU><PID>0</PID><SID>0</SID><OFFSET>0</OFFSET><MESSAGEBODY>";
  line += inputHex;
  line += "</MESSAGEBODY></PDU></TESSALY_ORDER></TessalyRequestInputData>";
  return line;
}

std::string SavedDocumentText(std::string_view document, bool saveInput, std::string_view inputHex) {
  // Without input to add, the document is returned as it came, with no line scan.
  if (!saveInput || inputHex.empty()) return std::string(document);
  StringSource probe(document);
  const std::size_t closing = FindClosingLine(probe);
  if (closing == kNoLine) return std::string(document);
  std::string saved;
  saved.reserve(document.size() + inputHex.size() + 160);
  StringSource source(document);
  // This sink never fails, so WriteSaved's result carries nothing here.
  WriteSaved(source, closing, inputHex, [&saved](std::string_view bytes) {
    saved += bytes;
    return true;
  });
  return saved;
}

SaveOutcome SaveResultFile(const std::filesystem::path& source, const std::filesystem::path& target, bool saveInput,
                           std::string_view inputHex) {
  SaveOutcome outcome;
  std::size_t closing = kNoLine;
  // The probe pass runs only when input is to be added; otherwise closing stays kNoLine and the
  // file is copied raw.
  if (saveInput && !inputHex.empty()) {
    FileSource probe(source);
    if (!probe.Opened()) return {SaveStatus::ReadFailed, false};
    closing = FindClosingLine(probe);
    if (probe.Failed()) return {SaveStatus::ReadFailed, false};
    // A missing closing line is only reported; the save goes on with the bytes unchanged.
    outcome.closingLineMissing = closing == kNoLine;
  }
  // A second handle reads the file again from its start for the copying pass.
  FileSource in(source);
  if (!in.Opened()) return {SaveStatus::ReadFailed, false};
  platform::AtomicFileWriter out(target.string());
  if (!out.Ok()) return {SaveStatus::WriteFailed, outcome.closingLineMissing};
  const bool written = WriteSaved(in, closing, inputHex, [&out](std::string_view bytes) { return out.Write(bytes); });
  // The source is read to its end before the target replaces it.
  if (in.Failed()) return {SaveStatus::ReadFailed, outcome.closingLineMissing};
  // Commit is reached only after the read and every write have succeeded.
  if (!written || !out.Commit()) return {SaveStatus::WriteFailed, outcome.closingLineMissing};
  return outcome;
}

std::string SuggestedSaveName(const std::filesystem::path& resultFile) {
  const std::string name = resultFile.filename().string();
  // Without a point, find gives npos and substr keeps the whole name. Example: "trace.ber.txt"
  // gives "trace.xml", and ".hidden" gives ".xml".
  return name.substr(0, name.find('.')) + ".xml";
}

}  // namespace result
