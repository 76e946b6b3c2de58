#include "ber/stream_decoder.h"

#include "ber/hex_text.h"
#include "ber/level_pass.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace ber {
namespace {

// Items from a point where no construction is open, read as their text
// arrives. Each settled run (see ScanProgress) is given its levels, written
// as elements and dropped; the text before the first item still held is
// dropped too. Writes only element lines: the caller writes the rest.
class RunDecoder {
 public:
  RunDecoder(std::uint32_t base, DocumentSink& sink) : m_base(base), m_analysed(base), m_sink(sink) {}

  void AppendHex(std::string_view hex) {
    if (m_stopped) return;
    MakeRoom(hex.size());
    m_text.append(hex);
  }

  void AppendBytes(std::string_view bytes) {
    if (m_stopped) return;
    MakeRoom(2 * bytes.size());
    AppendBytesAsHex(m_text, bytes);
  }

  // Scans what has arrived and writes the settled runs; with `final` the text
  // ends the input and everything is written. False when the sink refused.
  bool Scan(bool final) {
    if (m_stopped) return true;
    ScanEnd end = ScanEnd::Stopped;
    try {
      end = ScanItemsFrom(m_text, m_pos, m_base, final, m_progress, m_items);
    } catch (const std::bad_alloc&) {
      // As for a whole input: the items read so far still make a document.
      m_status = DecodeStatus::GeneralError();
    }
    m_analysed = m_base + static_cast<std::uint32_t>(m_pos / 2);
    if (end == ScanEnd::NeedMore) return WriteRun(m_progress.settledItems);
    m_stopped = true;
    const bool written = WriteRun(m_items.size());
    std::string().swap(m_text);
    return written;
  }

  // Everything that arrived has been written and the next item starts a run.
  bool Settled() const { return !m_stopped && m_items.empty() && m_pos == m_text.size(); }
  // The scan ended: the input's remaining bytes are not analysed.
  bool Stopped() const { return m_stopped; }
  std::uint32_t AnalysedEnd() const { return m_analysed; }
  const DecodeStatus& Status() const { return m_status; }

 private:
  // Makes room for `chars` more characters without invalidating the held
  // items: their data views are moved along with the text.
  void MakeRoom(std::size_t chars) {
    const std::size_t done = m_items.empty() ? m_pos : 2 * std::size_t{m_items.front().pclass - m_base};
    // Dropping only when at least half the text is done keeps a long run from
    // being moved again for every block.
    if (done > 0 && done >= m_text.size() / 2) {
      const char* before = m_text.data();
      m_text.erase(0, done);
      m_pos -= done;
      m_base += static_cast<std::uint32_t>(done / 2);
      MoveViews(before + done);
    }
    if (m_text.size() + chars > m_text.capacity()) {
      const char* before = m_text.data();
      m_text.reserve(std::max(m_text.size() + chars, 2 * m_text.capacity()));
      MoveViews(before);
    }
  }

  // Points the held items' data at the text, whose first character was at `oldStart`.
  void MoveViews(const char* oldStart) {
    for (OutputList& item : m_items) {
      if (item.data.empty()) continue;
      item.data = std::string_view(m_text.data() + (item.data.data() - oldStart), item.data.size());
    }
  }

  bool WriteRun(std::size_t count) {
    if (count == 0) return true;
    const std::span<OutputList> run(m_items.data(), count);
    try {
      AssignLevels(run);
    } catch (const std::bad_alloc&) {
      // As for a whole input: the document is still written, every level 0.
      m_status = DecodeStatus::GeneralError();
    }
    m_out.clear();
    if (!AppendElements(m_out, run, &m_sink)) return false;
    m_items.erase(m_items.begin(), m_items.begin() + static_cast<std::ptrdiff_t>(count));
    m_progress.settledItems -= std::min(m_progress.settledItems, count);
    return m_out.empty() || m_sink.Write(m_out);
  }

  std::string m_text;  // cleaned hex from byte m_base of the input on
  std::size_t m_pos = 0;
  std::uint32_t m_base;
  std::uint32_t m_analysed;
  std::vector<OutputList> m_items;
  ScanProgress m_progress;
  bool m_stopped = false;
  DecodeStatus m_status = DecodeStatus::Ok();
  std::string m_out;
  DocumentSink& m_sink;
};

// Counts the input as it is fed; refuses what positions cannot address.
class InputCounter {
 public:
  explicit InputCounter(std::uint64_t maxBytes) : m_maxChars(2 * maxBytes) {}
  bool Add(std::size_t chars) {
    m_chars += chars;
    m_oversized = m_oversized || m_chars > m_maxChars;
    return !m_oversized;
  }
  std::uint32_t Bytes() const { return static_cast<std::uint32_t>(m_chars / 2); }
  bool Oversized() const { return m_oversized; }

 private:
  std::uint64_t m_maxChars;
  std::uint64_t m_chars = 0;
  bool m_oversized = false;
};

bool WriteStart(DocumentSink& sink) {
  std::string out;
  AppendDocumentStart(out);
  return sink.Write(out);
}

bool WriteEnd(DocumentSink& sink, std::uint32_t inputLength, std::uint32_t analysedLength, const DecodeStatus& status) {
  std::string out;
  AppendDocumentEnd(out, inputLength, analysedLength, status);
  return sink.Write(out);
}

// One pass over the input as it arrives.
class SequentialDecoder final : public StreamDecoder {
 public:
  SequentialDecoder(DocumentSink& sink, const StreamOptions& options)
      : m_sink(sink), m_input(options.maxInputBytes), m_run(0, sink) {}

  bool FeedHex(std::string_view hex) override {
    return Feed(hex.size(), [&] { m_run.AppendHex(hex); });
  }
  bool FeedBytes(std::string_view bytes) override {
    return Feed(2 * bytes.size(), [&] { m_run.AppendBytes(bytes); });
  }

  bool Finish() override {
    if (m_failed || m_input.Oversized()) return false;
    try {
      return Start() && m_run.Scan(true) && WriteEnd(m_sink, m_input.Bytes(), m_run.AnalysedEnd(), m_run.Status());
    } catch (...) {
      return false;
    }
  }

  bool Oversized() const override { return m_input.Oversized(); }

 private:
  template <typename Append>
  bool Feed(std::size_t chars, Append append) {
    if (m_failed || !m_input.Add(chars)) return false;
    try {
      append();
      m_failed = !(Start() && m_run.Scan(false));
    } catch (...) {
      m_failed = true;
    }
    return !m_failed;
  }

  bool Start() {
    if (m_started) return true;
    m_started = true;
    return WriteStart(m_sink);
  }

  DocumentSink& m_sink;
  InputCounter m_input;
  RunDecoder m_run;
  bool m_started = false;
  bool m_failed = false;
};

// Where the next record ends, found from the headers alone: definite-length
// content is skipped whole, indefinite-length constructions are followed to
// their end-of-contents pair. Only a guess at where the scan will find a
// record's end; the pieces it cuts are checked. The text is raw bytes, or
// cleaned hex with two characters (`unit`) a byte.
class RecordSplitter {
 public:
  enum class Step { Item, NeedMore, Unsplittable };

  explicit RecordSplitter(std::size_t unit) : m_unit(unit) {}

  // Reads one item header at `pos` and moves past what it can skip.
  Step Next(std::string_view text, std::size_t& pos) {
    std::size_t at = pos;
    const auto octet = [&](unsigned& value) {
      if (text.size() - at < m_unit) return false;
      value = m_unit == 1 ? static_cast<unsigned char>(text[at])
                          : HexDigitValue(text[at]) << 4 | HexDigitValue(text[at + 1]);
      at += m_unit;
      return true;
    };
    unsigned identifier = 0;
    unsigned b = 0;
    if (!octet(identifier)) return Step::NeedMore;
    if ((identifier & 0x1F) == 0x1F) {
      std::uint64_t number = 0;
      int subsequent = 0;
      do {
        if (!octet(b)) return Step::NeedMore;
        number = number << 7 | (b & 0x7F);
        if (++subsequent > 5 || number > 0x7FFFFFFF) return Step::Unsplittable;
      } while (b & 0x80);
    }
    unsigned first = 0;
    if (!octet(first)) return Step::NeedMore;
    if (identifier == 0 && first == 0 && m_depth > 0) {
      --m_depth;
      pos = at;
      return Step::Item;
    }
    std::size_t length = first;
    if (first == 0x80) {
      // An indefinite primitive item would need a search for its end; such
      // items are rare enough to leave to the one-pass decode.
      if ((identifier & 0x20) == 0) return Step::Unsplittable;
      if (text.size() - at < m_unit) return Step::NeedMore;
      ++m_depth;
      pos = at;
      return Step::Item;
    }
    if (first > 0x80) {
      if (first > 0x82) return Step::Unsplittable;
      length = 0;
      for (unsigned k = 0x80; k < first; ++k) {
        if (!octet(b)) return Step::NeedMore;
        length = length << 8 | b;
      }
      if (length == 0) return Step::Unsplittable;
    }
    if ((text.size() - at) / m_unit < length) return Step::NeedMore;
    pos = at + m_unit * length;
    return Step::Item;
  }

  // No indefinite-length construction is open: a record may end here.
  bool AtTopLevel() const { return m_depth == 0; }

 private:
  std::size_t m_unit;
  std::uint32_t m_depth = 0;
};

// Pieces of records decoded side by side, written in order.
//
// Each piece is decoded on its own, from its first byte, as if a run started
// there. Its elements are the document's exactly when the scan of the whole
// input would also start a run at the piece's first byte and the piece's own
// scan ends settled at its last byte. The first piece starts at byte 0; a
// piece that fails the test, and the pieces after it, go through a one-pass
// decode from its first byte until that decode is settled at the end of a
// piece: from there on, checked pieces are used again.
class ParallelDecoder final : public StreamDecoder {
  // Pieces' worth of text the splitter may read into one record before that
  // text goes to the one-pass decode.
  static constexpr std::size_t kHeldPieces = 8;

 public:
  ParallelDecoder(DocumentSink& sink, const StreamOptions& options)
      : m_sink(sink), m_options(options), m_input(options.maxInputBytes), m_slots(2 * std::size_t{options.jobs}) {}

  ~ParallelDecoder() override { StopWorkers(); }

  // The pending text is kept as it comes, raw bytes or hex, so that the
  // threads, not this one, turn bytes into hex.
  bool FeedHex(std::string_view hex) override {
    return Feed(2, hex.size(), [&] { m_pending.append(hex); });
  }
  bool FeedBytes(std::string_view bytes) override {
    return Feed(1, 2 * bytes.size(), [&] { m_pending.append(bytes); });
  }

  bool Finish() override {
    if (m_failed || m_input.Oversized()) return false;
    try {
      if (!Cut(true)) return false;
      while (m_written < m_submitted) {
        if (!WriteNext()) return false;
      }
      StopWorkers();
      std::uint32_t analysed = m_analysed;
      DecodeStatus status = DecodeStatus::Ok();
      if (m_fallback) {
        if (!m_fallback->Scan(true)) return false;
        analysed = m_fallback->AnalysedEnd();
        status = m_fallback->Status();
      }
      return Start() && WriteEnd(m_sink, m_input.Bytes(), analysed, status);
    } catch (...) {
      return false;
    }
  }

  bool Oversized() const override { return m_input.Oversized(); }

 private:
  struct Piece {
    std::string text;  // raw bytes or cleaned hex, as fed
    std::uint32_t base = 0;
    bool split = false;  // cut where the splitter saw a record end: worth decoding on its own
    // Set by the worker:
    bool done = false;
    bool usable = false;  // decoded on its own, it ends settled at its last byte
    std::string elements;
  };

  template <typename Append>
  bool Feed(std::size_t unit, std::size_t chars, Append append) {
    if (m_unit == 0) {
      m_unit = unit;
      m_pieceUnits = unit * std::max<std::size_t>(m_options.pieceBytes, 1);
      m_splitter.emplace(unit);
    }
    // One decoder takes one kind of block: the pending text has one unit.
    m_failed = m_failed || unit != m_unit;
    if (m_failed || !m_input.Add(chars)) return false;
    try {
      DropCut();
      append();
      m_failed = !Cut(false);
    } catch (...) {
      m_failed = true;
    }
    return !m_failed;
  }

  bool Start() {
    if (m_started) return true;
    m_started = true;
    return WriteStart(m_sink);
  }

  // Forgets the text already cut into pieces, once that is at least half of it.
  void DropCut() {
    if (m_cutFrom == 0 || m_cutFrom < m_pending.size() / 2) return;
    m_pending.erase(0, m_cutFrom);
    m_splitPos -= m_cutFrom;
    m_boundary -= m_cutFrom;
    m_cutFrom = 0;
  }

  // Cuts the pending text into pieces and hands them on; with `final` all of it.
  bool Cut(bool final) {
    if (m_unit == 0) return true;  // nothing was fed
    if (m_submitted == 0 && m_pending.size() < m_unit * m_options.parallelFromBytes) {
      if (!final) return true;
      // Too short to share out: one pass, here.
      m_oneThread = true;
    }
    while (!m_unsplittable) {
      const RecordSplitter::Step step = m_splitter->Next(m_pending, m_splitPos);
      if (step == RecordSplitter::Step::NeedMore) break;
      if (step == RecordSplitter::Step::Unsplittable) {
        m_unsplittable = true;
        break;
      }
      if (m_splitter->AtTopLevel()) m_boundary = m_splitPos;
      if (m_boundary - m_cutFrom >= m_pieceUnits && !SubmitToBoundary()) return false;
    }
    // A record open far past the last record end (an indefinite-length one that
    // closes late, or never) would be held here whole: what the splitter has read
    // past goes to the one-pass decode a piece at a time instead.
    while (!final && m_boundary <= m_cutFrom && m_splitPos - m_cutFrom >= kHeldPieces * m_pieceUnits) {
      if (!Submit(m_pieceUnits, false)) return false;
      m_cutInsideRecord = true;
    }
    if (m_boundary > m_cutFrom && (final || m_unsplittable) && !SubmitToBoundary()) return false;
    // What the splitter cannot place goes to the one-pass decode in pieces of the usual size.
    const bool unplaced = m_unsplittable || final;
    for (;;) {
      const std::size_t left = m_pending.size() - m_cutFrom;
      if (!unplaced || left == 0 || (!final && left < m_pieceUnits)) break;
      if (!Submit(std::min(left, m_pieceUnits), false)) return false;
    }
    return true;
  }

  // The pending text up to the last record end found. After pieces cut inside a
  // record it starts inside one: the one-pass decode takes it, not a thread.
  bool SubmitToBoundary() {
    const bool split = !m_cutInsideRecord;
    m_cutInsideRecord = false;
    return Submit(m_boundary - m_cutFrom, split);
  }

  // Makes the next `units` pending units the next piece.
  bool Submit(std::size_t units, bool split) {
    while (m_submitted - m_written >= m_slots.size()) {
      if (!WriteNext()) return false;
    }
    Piece& piece = m_slots[m_submitted % m_slots.size()];
    piece.text.assign(m_pending, m_cutFrom, units);
    piece.base = m_cutBase;
    piece.split = split && !m_oneThread;
    piece.usable = false;
    piece.elements.clear();
    m_cutFrom += units;
    m_cutBase += static_cast<std::uint32_t>(units / m_unit);
    m_splitPos = std::max(m_splitPos, m_cutFrom);
    m_boundary = std::max(m_boundary, m_cutFrom);
    if (m_oneThread) {
      piece.done = true;
      ++m_submitted;
    } else {
      StartWorkers();
      std::lock_guard<std::mutex> lock(m_mutex);
      piece.done = false;
      ++m_submitted;
      m_work.notify_one();
    }
    // Written as soon as they are ready, so that the slots keep turning.
    while (m_written < m_submitted && IsDone(m_written)) {
      if (!WriteNext()) return false;
    }
    return true;
  }

  bool IsDone(std::uint64_t index) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_slots[index % m_slots.size()].done;
  }

  // Waits for the oldest piece not yet written and writes it.
  bool WriteNext() {
    Piece& piece = m_slots[m_written % m_slots.size()];
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_finished.wait(lock, [&] { return piece.done; });
    }
    bool written = true;
    if (!m_fallback && piece.usable) {
      written = Start() && m_sink.Write(piece.elements);
      m_analysed = piece.base + static_cast<std::uint32_t>(piece.text.size() / m_unit);
    } else {
      if (!m_fallback) m_fallback = std::make_unique<RunDecoder>(piece.base, m_sink);
      if (m_unit == 1) {
        m_fallback->AppendBytes(piece.text);
      } else {
        m_fallback->AppendHex(piece.text);
      }
      written = Start() && m_fallback->Scan(false);
      if (m_fallback->Settled()) {
        m_analysed = m_fallback->AnalysedEnd();
        m_fallback.reset();
      } else if (m_fallback->Stopped()) {
        m_skip.store(true);  // nothing after the stop is analysed
      }
    }
    // A piece much larger than usual (one long record) gives its memory back.
    if (piece.text.capacity() > 4 * m_pieceUnits) std::string().swap(piece.text);
    if (piece.elements.capacity() > 32 * m_unit * m_pieceUnits) std::string().swap(piece.elements);
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_written;
    return written;
  }

  void StartWorkers() {
    if (!m_workers.empty()) return;
    for (unsigned k = 0; k < m_options.jobs; ++k) m_workers.emplace_back([this] { Work(); });
  }

  void StopWorkers() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_quit = true;
      m_work.notify_all();
    }
    for (std::thread& worker : m_workers) worker.join();
    m_workers.clear();
  }

  void Work() {
    std::vector<OutputList> items;
    std::string hex;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
      m_work.wait(lock, [&] { return m_quit || m_taken < m_submitted; });
      if (m_quit) return;
      Piece& piece = m_slots[m_taken++ % m_slots.size()];
      lock.unlock();
      if (piece.split && !m_skip.load()) Decode(piece, items, hex);
      lock.lock();
      piece.done = true;
      m_finished.notify_all();
    }
  }

  void Decode(Piece& piece, std::vector<OutputList>& items, std::string& hex) const {
    try {
      items.clear();
      std::string_view text = piece.text;
      if (m_unit == 1) {
        hex.clear();
        AppendBytesAsHex(hex, piece.text);
        text = hex;
      }
      ScanProgress progress;
      std::size_t pos = 0;
      const ScanEnd end = ScanItemsFrom(text, pos, piece.base, true, progress, items);
      const std::uint64_t last = std::uint64_t{piece.base} + text.size() / 2;
      if (end != ScanEnd::Complete || progress.openIndefinite != 0 || progress.coveredTo > last) return;
      AssignLevels(items);
      AppendElements(piece.elements, items, nullptr);
      piece.usable = true;
    } catch (...) {
      // Memory ran out: the one-pass decode takes the piece.
      piece.elements.clear();
    }
  }

  DocumentSink& m_sink;
  const StreamOptions m_options;
  InputCounter m_input;
  std::size_t m_unit = 0;  // characters of pending text a byte: 1 for raw bytes, 2 for hex; 0 before the first block
  std::size_t m_pieceUnits = 0;
  bool m_started = false;
  bool m_failed = false;
  bool m_oneThread = false;

  // Text not yet cut into pieces: m_pending from m_cutFrom on, which is byte m_cutBase of the input.
  std::string m_pending;
  std::size_t m_cutFrom = 0;
  std::uint32_t m_cutBase = 0;
  std::optional<RecordSplitter> m_splitter;
  std::size_t m_splitPos = 0;  // the splitter's next item in m_pending
  std::size_t m_boundary = 0;  // the last record end it found in m_pending
  bool m_unsplittable = false;
  bool m_cutInsideRecord = false;  // pieces were cut before the record that is open ended

  // Ring of pieces: [m_written, m_submitted) are in flight, the oldest first.
  std::vector<Piece> m_slots;
  std::uint64_t m_submitted = 0;
  std::uint64_t m_taken = 0;
  std::uint64_t m_written = 0;
  std::mutex m_mutex;
  std::condition_variable m_work;
  std::condition_variable m_finished;
  bool m_quit = false;
  std::atomic<bool> m_skip{false};
  std::vector<std::thread> m_workers;

  std::unique_ptr<RunDecoder> m_fallback;  // the one-pass decode while pieces cannot be used
  std::uint32_t m_analysed = 0;            // end of what has been written, outside the one-pass decode
};

}  // namespace

std::unique_ptr<StreamDecoder> MakeStreamDecoder(DocumentSink& sink, const StreamOptions& options) {
  if (options.jobs <= 1) return std::make_unique<SequentialDecoder>(sink, options);
  return std::make_unique<ParallelDecoder>(sink, options);
}

}  // namespace ber
