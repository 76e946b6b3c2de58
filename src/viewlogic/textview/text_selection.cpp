/*
 * Works out selection geometry and caret motion over a LineIndex, counting in character columns.
 * SelectedSpan gives each painted line its highlighted range. SelectedLength and SelectedText
 * clamp both ends first, then walk the lines between, joining them with one '\n' each. WordAt
 * groups neighbouring characters of the same kind for word selection. MoveCaret clamps its start
 * and sends vertical moves through a screen column held by the caller, which every other move
 * resets.
 */
#include "viewlogic/textview/text_selection.h"

#include <algorithm>

namespace viewlogic {
namespace {

enum class CharKind { Word, Space, Other };

// Runs of characters of one kind make up a word for WordAt.
CharKind KindOf(char c) {
  // The cast makes bytes above 0x7F compare as 128..255 rather than as negative values.
  const auto byte = static_cast<unsigned char>(c);
  if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte == '_')
    return CharKind::Word;
  // Latin-1 letters: ª µ º and À..ÿ without × and ÷.
  if (byte == 0xAA || byte == 0xB5 || byte == 0xBA || (byte >= 0xC0 && byte != 0xD7 && byte != 0xF7))
    return CharKind::Word;
  if (byte == ' ' || byte == '\t') return CharKind::Space;
  return CharKind::Other;
}

}  // namespace

LineSpan SelectedSpan(const TextSelection& selection, int64_t line, int64_t lineLength) {
  const TextPosition first = selection.First();
  const TextPosition last = selection.Last();
  // Lines outside [First().line, Last().line] get an empty span with lineEnd false, so Selected()
  // is false for them.
  if (selection.Empty() || line < first.line || line > last.line) return {};
  LineSpan span;
  // A stored column beyond this line's length is clamped to the length, the position after its
  // last character.
  span.begin = line == first.line ? std::min(first.column, lineLength) : 0;
  span.end = line == last.line ? std::min(last.column, lineLength) : lineLength;
  span.lineEnd = line < last.line;
  return span;
}

TextPosition ClampPosition(const LineIndex& index, TextPosition position) {
  // With no lines there is nowhere to clamp to, so 0:0 is returned.
  if (index.LineCount() == 0) return {};
  position.line = std::clamp<int64_t>(position.line, 0, index.LineCount() - 1);
  // The column range includes the line length itself, the place after the last character.
  position.column = std::clamp<int64_t>(position.column, 0, index.LineLength(position.line));
  return position;
}

TextSelection SelectAll(const LineIndex& index) {
  if (index.LineCount() == 0) return {};
  const int64_t last = index.LineCount() - 1;
  return {{0, 0}, {last, index.LineLength(last)}};
}

int64_t SelectedLength(const LineIndex& index, const TextSelection& selection) {
  const TextPosition first = ClampPosition(index, selection.First());
  const TextPosition last = ClampPosition(index, selection.Last());
  // Both ends are compared after clamping, so a selection whose ends both lie past the text counts
  // 0.
  if (first == last) return 0;
  if (first.line == last.line) return last.column - first.column;
  // Middle lines are summed from their lengths; no text is copied to count them.
  int64_t length = index.LineLength(first.line) - first.column + 1;
  for (int64_t line = first.line + 1; line < last.line; ++line) length += index.LineLength(line) + 1;
  return length + last.column;
}

std::string SelectedText(const LineIndex& index, const TextSelection& selection) {
  const TextPosition first = ClampPosition(index, selection.First());
  const TextPosition last = ClampPosition(index, selection.Last());
  std::string text;
  if (first == last) return text;
  // SelectedLength clamps the same way as the loop below, so the reservation matches the final
  // size.
  text.reserve(static_cast<std::size_t>(SelectedLength(index, selection)));
  for (int64_t line = first.line; line <= last.line; ++line) {
    const std::string_view bytes = index.Line(line);
    const auto begin = static_cast<std::size_t>(line == first.line ? first.column : 0);
    // Both columns come from ClampPosition, so begin <= end <= bytes.size() and substr stays in
    // range.
    const auto end = line == last.line ? static_cast<std::size_t>(last.column) : bytes.size();
    text.append(bytes.substr(begin, end - begin));
    if (line < last.line) text.push_back('\n');
  }
  return text;
}

WordSpan WordAt(std::string_view line, int64_t column) {
  const int64_t size = static_cast<int64_t>(line.size());
  // A column out of range, including column == size at the line's end, gives an empty span at the
  // clamped column.
  if (column < 0 || column >= size) return {std::clamp<int64_t>(column, 0, size), std::clamp<int64_t>(column, 0, size)};
  const CharKind kind = KindOf(line[static_cast<std::size_t>(column)]);
  // The span grows one character at a time each way while the neighbours share the kind. In "ab
  // cd", column 2 gives {2, 4}, the two spaces.
  WordSpan span{column, column + 1};
  while (span.begin > 0 && KindOf(line[static_cast<std::size_t>(span.begin - 1)]) == kind) --span.begin;
  while (span.end < size && KindOf(line[static_cast<std::size_t>(span.end)]) == kind) ++span.end;
  return span;
}

TextPosition MoveCaret(const LineIndex& index, TextPosition from, CaretMove move, int64_t pageLines,
                       int64_t* wantedScreenColumn) {
  // When lines exist, wantedScreenColumn must point to a valid value: every path below reads or
  // writes it.
  if (index.LineCount() == 0) return {};
  const TextPosition at = ClampPosition(index, from);
  const int64_t lastLine = index.LineCount() - 1;
  auto vertical = [&](int64_t lines) {
    // Only the first vertical move of a run records the column, so passing over a short line does
    // not lose it.
    if (*wantedScreenColumn < 0) *wantedScreenColumn = ScreenColumn(index.Line(at.line), at.column);
    // Moving past the first or last line stops there.
    const int64_t line = std::clamp<int64_t>(at.line + lines, 0, lastLine);
    return TextPosition{line, ColumnNearScreenColumn(index.Line(line), *wantedScreenColumn)};
  };
  // A page of zero or negative lines still moves one line.
  const int64_t page = std::max<int64_t>(pageLines, 1);
  switch (move) {
    case CaretMove::Up:
      return vertical(-1);
    case CaretMove::Down:
      return vertical(1);
    case CaretMove::PageUp:
      return vertical(-page);
    case CaretMove::PageDown:
      return vertical(page);
    default:
      break;
  }
  *wantedScreenColumn = -1;
  switch (move) {
    case CaretMove::Left:
      if (at.column > 0) return {at.line, at.column - 1};
      // Left at column 0 wraps to the end of the previous line; at 0:0 the caret stays where it
      // is.
      return at.line > 0 ? TextPosition{at.line - 1, index.LineLength(at.line - 1)} : at;
    case CaretMove::Right:
      if (at.column < index.LineLength(at.line)) return {at.line, at.column + 1};
      // Right at a line's end wraps to the start of the next line; at the text's end the caret
      // stays.
      return at.line < lastLine ? TextPosition{at.line + 1, 0} : at;
    case CaretMove::LineStart:
      return {at.line, 0};
    case CaretMove::LineEnd:
      return {at.line, index.LineLength(at.line)};
    case CaretMove::DocumentStart:
      return {0, 0};
    case CaretMove::DocumentEnd:
      return {lastLine, index.LineLength(lastLine)};
    default:
      return at;
  }
}

}  // namespace viewlogic
