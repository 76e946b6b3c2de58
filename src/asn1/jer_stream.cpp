/*
 * Adapts the streaming decoder interface to JER output. Fed text is kept as cleaned hex in m_text,
 * two characters per byte, starting at input byte m_base. ScanItemsFrom turns it into items from
 * m_pos on. Each settled run of items is grouped into records, written as JSON lines by JerWriter
 * and handed to the sink. The held items view into m_text, so any erase or reallocation of it must
 * be followed by MoveViews.
 */
#include "asn1/jer_stream.h"

#include <algorithm>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "asn1/item_tree.h"
#include "asn1/jer_writer.h"
#include "asn1/scanner_items.h"
#include "ber/hex_text.h"
#include "ber/level_pass.h"
#include "ber/tlv_scanner.h"

namespace asn1 {
namespace {

class JerStream final : public JerStreamDecoder {
 public:
  JerStream(ber::DocumentSink& sink, const TypeMatcher& matcher, const Type& type, std::uint64_t maxInputBytes)
      : m_sink(sink), m_writer(matcher), m_type(type), m_maxChars(2 * maxInputBytes) {}

  bool FeedHex(std::string_view hex) override {
    // Counted before the stopped check, so input past a stopped scan still counts toward the size
    // limit.
    if (!Count(hex.size())) return false;
    if (m_stopped) return true;
    MakeRoom(hex.size());
    m_text.append(hex);
    return Scan(false);
  }

  bool FeedBytes(std::string_view bytes) override {
    if (!Count(2 * bytes.size())) return false;
    if (m_stopped) return true;
    MakeRoom(2 * bytes.size());
    ber::AppendBytesAsHex(m_text, bytes);
    return Scan(false);
  }

  bool Finish() override { return !m_oversized && Scan(true) && !m_failed; }
  bool Oversized() const override { return m_oversized; }
  bool Complete() const override { return !m_incomplete; }
  std::uint64_t AnalysedEnd() const override { return m_analysed; }

 private:
  bool Count(std::size_t chars) {
    m_fedChars += chars;
    if (m_fedChars > m_maxChars) m_oversized = true;
    return !m_oversized && !m_failed;
  }

  bool Scan(bool final) {
    if (m_stopped) return !m_failed;
    ber::ScanEnd end = ber::ScanEnd::Stopped;
    try {
      // On allocation failure end stays Stopped, so the items scanned so far are still written.
      end = ber::ScanItemsFrom(m_text, m_pos, static_cast<std::uint32_t>(m_base), final, m_progress, m_items);
    } catch (const std::bad_alloc&) {
      m_incomplete = true;
    }
    // Two hex characters per byte: m_pos 10 over base 4 is byte 9.
    m_analysed = m_base + m_pos / 2;
    // Only settled items are written; the rest wait for more text.
    if (end == ber::ScanEnd::NeedMore) return WriteRun(m_progress.settledItems);
    m_stopped = true;
    // A stop that leaves text unscanned marks the input as incomplete.
    if (end == ber::ScanEnd::Stopped || m_pos < m_text.size()) m_incomplete = true;
    return WriteRun(m_items.size());
  }

  // Drops the text no held item needs, moving the items' data views along.
  void MakeRoom(std::size_t chars) {
    const std::size_t done = m_items.empty() ? m_pos : 2 * std::size_t{m_items.front().pclass - m_base};
    // Erases only once at least half of the text is spent, so repeated small feeds do not shift
    // the whole text each time.
    if (done > 0 && done >= m_text.size() / 2) {
      const char* before = m_text.data();
      m_text.erase(0, done);
      m_pos -= done;
      m_base += done / 2;
      MoveViews(before + done);
    }
    // Reserves at least double the capacity ahead of the append, so the append itself never
    // reallocates behind the items' views.
    if (m_text.size() + chars > m_text.capacity()) {
      const char* before = m_text.data();
      m_text.reserve(std::max(m_text.size() + chars, 2 * m_text.capacity()));
      MoveViews(before);
    }
  }

  void MoveViews(const char* oldStart) {
    for (ber::OutputList& item : m_items) {
      if (item.data.empty()) continue;
      // Keeps each view's offset from the start of the text.
      item.data = std::string_view(m_text.data() + (item.data.data() - oldStart), item.data.size());
    }
  }

  // Writes the records among the first `count` items, a line each, and drops them.
  bool WriteRun(std::size_t count) {
    if (count == 0) return true;
    // Levels are assigned to the run before it is grouped into records.
    ber::AssignLevels(std::span<ber::OutputList>(m_items.data(), count));
    m_out.clear();
    for (std::size_t at = 0; at < count;) {
      // The index is clamped to the run's end.
      const std::size_t next = std::min(BuildScannedItems(m_items, at, m_tree), count);
      if (m_tree.Size() > 0) {
        m_writer.Write(m_tree, m_type, m_text, m_base, m_out);
        m_out += '\n';
      }
      at = next;
    }
    m_items.erase(m_items.begin(), m_items.begin() + static_cast<std::ptrdiff_t>(count));
    // Written items no longer count as settled.
    m_progress.settledItems -= std::min(m_progress.settledItems, count);
    // A sink failure is kept, so Finish and later feeds also report failure.
    if (m_out.empty() || m_sink.Write(m_out)) return true;
    m_failed = true;
    return false;
  }

  ber::DocumentSink& m_sink;
  JerWriter m_writer;
  const Type& m_type;
  std::uint64_t m_maxChars;
  std::uint64_t m_fedChars = 0;
  std::string m_text;  // cleaned hex from byte m_base of the input on
  std::size_t m_pos = 0;
  std::uint64_t m_base = 0;
  std::uint64_t m_analysed = 0;
  std::vector<ber::OutputList> m_items;
  ber::ScanProgress m_progress;
  ItemTree m_tree;
  std::string m_out;
  bool m_stopped = false;
  bool m_incomplete = false;
  bool m_oversized = false;
  bool m_failed = false;
};

}  // namespace

std::unique_ptr<JerStreamDecoder> MakeJerStreamDecoder(ber::DocumentSink& sink, const TypeMatcher& matcher,
                                                       const Type& type, std::uint64_t maxInputBytes) {
  return std::make_unique<JerStream>(sink, matcher, type, maxInputBytes);
}

}  // namespace asn1
