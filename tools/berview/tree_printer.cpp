#include "tree_printer.h"

#include "names/node_names.h"
#include "result/column_texts.h"
#include "result/document_texts.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace berview {

namespace {

using result::NodeId;

// The listing indents at most this many levels; deeper nodes show their depth
// in brackets instead, so that a deeply nested document prints in linear time.
constexpr int kMaxIndent = 32;
// Columns are padded to their widest cell, but never wider than this.
constexpr std::size_t kMaxColumnWidth = 48;
constexpr std::size_t kFlushSize = 1 << 16;
// The Name column of --names and the columns of --modules, which are no columns of the window.
constexpr int kNameColumn = -1;
constexpr int kFieldColumn = -2;
constexpr int kTypeColumn = -3;
constexpr int kNamedValueColumn = -4;
constexpr int kMismatchColumn = -5;

// The cell of a --modules column; empty where no match covers the node.
std::string_view MatchCell(const result::ResultDocument& document, NodeId id, int column, TypeColumns* typeColumns) {
  const asn1::ItemMatch* match = typeColumns == nullptr ? nullptr : typeColumns->MatchOf(document, id);
  if (match == nullptr) return {};
  switch (column) {
    case kFieldColumn:
      return match->field;
    case kTypeColumn:
      return match->type;
    case kNamedValueColumn:
      return match->namedValue;
    default:
      return match->mismatch;
  }
}

std::string NameCell(const result::ResultDocument& document, NodeId id) {
  return names::ElementNameCell(document.Node(id).element);
}

std::string Header(const result::ResultDocument& document, int column) {
  switch (column) {
    case kNameColumn:
      return "Name";
    case kFieldColumn:
      return "Field";
    case kTypeColumn:
      return "Type";
    case kNamedValueColumn:
      return "Named value";
    case kMismatchColumn:
      return "Mismatch";
    default:
      return result::ColumnHeader(document, column);
  }
}

// Blanks out tabs and line breaks. Cells rarely hold control characters, so
// eight bytes are checked at once and only a word that has one is looked at.
void OneLine(char* begin, char* end) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  char* p = begin;
  for (; end - p >= 8; p += 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    // Nonzero when some byte is below 0x20.
    if (((word - 0x20 * kOnes) & ~word & kHigh) == 0) continue;
    for (int i = 0; i < 8; ++i)
      if (p[i] == '\t' || p[i] == '\r' || p[i] == '\n') p[i] = ' ';
  }
  for (; p < end; ++p)
    if (static_cast<unsigned char>(*p) < 0x20 && (*p == '\t' || *p == '\r' || *p == '\n')) *p = ' ';
}

std::string OneLine(std::string text) {
  OneLine(text.data(), text.data() + text.size());
  return text;
}

// Buffers output and hands it to the sink in large pieces.
class Output {
 public:
  Output(const Sink& sink, TypeColumns* typeColumns) : m_sink(sink), m_typeColumns(typeColumns) {
    m_buffer.reserve(kFlushSize + 4096);
  }
  ~Output() { Flush(); }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void Append(std::string_view text) { m_buffer += text; }
  void Append(char c) { m_buffer.push_back(c); }

  // Appends a cell's text, kept on one line.
  void AppendCell(const result::ResultDocument& document, NodeId id, int column) {
    // Identifiers, type and OID names and reasons hold no control characters.
    if (column < kNameColumn) {
      m_buffer += MatchCell(document, id, column, m_typeColumns);
      return;
    }
    const std::size_t start = m_buffer.size();
    if (column == kNameColumn)
      m_buffer += NameCell(document, id);
    else
      result::AppendColumnText(document, id, column, m_buffer);
    // Element names and the numbers of No. and Len hold no control characters.
    if (column == static_cast<int>(result::Column::Parameter) || column == static_cast<int>(result::Column::No) ||
        column == static_cast<int>(result::Column::Len))
      return;
    OneLine(m_buffer.data() + start, m_buffer.data() + m_buffer.size());
  }
  // Ends the line; output leaves in whole lines only.
  void EndLine() {
    m_buffer.push_back('\n');
    if (m_buffer.size() >= kFlushSize) Flush();
  }
  void Pad(std::size_t count) { m_buffer.append(count, ' '); }
  void Flush() {
    if (!m_buffer.empty()) m_sink(m_buffer);
    m_buffer.clear();
  }

  // Drops trailing blanks of the current line.
  void TrimLine() {
    const std::size_t end = m_buffer.find_last_not_of(' ');
    m_buffer.resize(end == std::string::npos ? 0 : end + 1);
  }

 private:
  const Sink& m_sink;
  TypeColumns* m_typeColumns;
  std::string m_buffer;
};

// Characters, not bytes: UTF-8 continuation bytes do not count.
std::size_t DisplayWidth(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::vector<int> ShownColumns(const result::ResultDocument& document) {
  std::vector<int> additional;
  const std::vector<bool> found = result::ColumnsWithData(document);
  for (std::size_t i = 0; i < found.size(); ++i)
    if (found[i]) additional.push_back(result::kColumnCount + static_cast<int>(i));
  return result::DisplayColumns(additional);
}

std::string IndentedName(const result::ResultDocument& document, NodeId id, int depth) {
  const int levels = std::min(depth, kMaxIndent);
  std::string text(static_cast<std::size_t>(2 * levels), ' ');
  if (depth > kMaxIndent) {
    text += '[';
    text += std::to_string(depth);
    text += "] ";
  }
  text += OneLine(result::ColumnText(document, id, static_cast<int>(result::Column::Parameter)));
  return text;
}

// The first node of the listing: the first visible message.
NodeId FirstShown(const result::NodeTree& tree) {
  NodeId id = 0;
  while (id < tree.MessageCount() && tree.IsHidden(id)) ++id;
  return id < tree.MessageCount() ? id : result::kNoNode;
}

// The pre-order successor that passes over hidden messages with their subtrees.
NodeId NextShown(const result::NodeTree& tree, NodeId id, int& depth) {
  id = tree.Successor(id, depth);
  if (depth != 0) return id;
  while (id < tree.MessageCount() && tree.IsHidden(id)) ++id;
  return id < tree.MessageCount() ? id : result::kNoNode;
}

std::string CellText(const result::ResultDocument& document, NodeId id, int column, int depth,
                     TypeColumns* typeColumns) {
  if (column == static_cast<int>(result::Column::Parameter)) return IndentedName(document, id, depth);
  if (column == kNameColumn) return OneLine(NameCell(document, id));
  if (column < kNameColumn) return OneLine(std::string(MatchCell(document, id, column, typeColumns)));
  return OneLine(result::ColumnText(document, id, column));
}

void PrintTsv(const result::ResultDocument& document, const std::vector<int>& columns, Output& out) {
  const result::NodeTree& tree = document.Tree();
  int depth = 0;
  for (NodeId id = FirstShown(tree); id != result::kNoNode; id = NextShown(tree, id, depth)) {
    char digits[16];
    out.Append(std::string_view(digits, std::to_chars(digits, digits + sizeof digits, depth).ptr));
    for (int column : columns) {
      out.Append('\t');
      out.AppendCell(document, id, column);
    }
    out.EndLine();
  }
}

void PrintListing(const result::ResultDocument& document, const std::vector<int>& columns, Output& out,
                  TypeColumns* typeColumns) {
  const result::NodeTree& tree = document.Tree();
  std::vector<std::size_t> widths;
  for (int column : columns) widths.push_back(DisplayWidth(Header(document, column)));
  int depth = 0;
  for (NodeId id = FirstShown(tree); id != result::kNoNode; id = NextShown(tree, id, depth)) {
    for (std::size_t i = 0; i + 1 < columns.size(); ++i)
      widths[i] = std::max(
          widths[i], std::min(kMaxColumnWidth, DisplayWidth(CellText(document, id, columns[i], depth, typeColumns))));
  }

  auto printRow = [&](auto cellOf) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const std::string cell = cellOf(columns[i]);
      out.Append(cell);
      if (i + 1 < columns.size()) out.Pad(widths[i] - std::min(widths[i], DisplayWidth(cell)) + 2);
    }
    out.TrimLine();
    out.EndLine();
  };
  printRow([&](int column) { return Header(document, column); });
  depth = 0;
  for (NodeId id = FirstShown(tree); id != result::kNoNode; id = NextShown(tree, id, depth))
    printRow([&](int column) { return CellText(document, id, column, depth, typeColumns); });
}

}  // namespace

void PrintTree(const result::ResultDocument& document, bool tsv, const Sink& sink, bool names,
               TypeColumns* typeColumns) {
  Output out(sink, typeColumns);
  std::vector<int> columns = ShownColumns(document);
  if (names) columns.push_back(kNameColumn);
  if (typeColumns != nullptr)
    columns.insert(columns.end(), {kFieldColumn, kTypeColumn, kNamedValueColumn, kMismatchColumn});
  if (tsv) {
    PrintTsv(document, columns, out);
  } else {
    PrintListing(document, columns, out, typeColumns);
  }
}

}  // namespace berview
