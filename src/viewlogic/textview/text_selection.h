#pragma once
// Caret and selection over a LineIndex: positions, their order, caret moves and the
// selected text, kept apart from the widget so that they can be checked without one.
#include <compare>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "viewlogic/textview/line_index.h"

namespace viewlogic {

// A place between characters: `column` characters into line `line` (a tab is one
// character however many screen columns it takes).
struct TextPosition {
  int64_t line = 0;
  int64_t column = 0;
  auto operator<=>(const TextPosition&) const = default;
};

// "line:column", for failure messages.
inline std::ostream& operator<<(std::ostream& out, const TextPosition& position) {
  return out << position.line << ':' << position.column;
}

// The selection runs from where it was started (anchor) to the caret, in either order.
struct TextSelection {
  TextPosition anchor;
  TextPosition caret;
  bool Empty() const { return anchor == caret; }
  TextPosition First() const { return anchor < caret ? anchor : caret; }
  TextPosition Last() const { return anchor < caret ? caret : anchor; }
};

// The selected characters [begin, end) of one line; `lineEnd` when the line's end is
// selected too (the selection goes on below it).
struct LineSpan {
  int64_t begin = 0;
  int64_t end = 0;
  bool lineEnd = false;
  bool Selected() const { return end > begin || lineEnd; }
};
LineSpan SelectedSpan(const TextSelection& selection, int64_t line, int64_t lineLength);

// `position` moved into the text: onto an existing line and into its length.
TextPosition ClampPosition(const LineIndex& index, TextPosition position);
// From the first position to the last one of the text.
TextSelection SelectAll(const LineIndex& index);

// Characters of the selected text, one for each line end between its lines.
int64_t SelectedLength(const LineIndex& index, const TextSelection& selection);
// The selected characters with "\n" between lines, whatever ended them in the file.
std::string SelectedText(const LineIndex& index, const TextSelection& selection);

// The word around `column`: letters, digits and '_' (Latin-1 letters among them); on any
// other character, the run of characters of that same kind (spaces, or punctuation).
// Empty at the end of the line.
struct WordSpan {
  int64_t begin = 0;
  int64_t end = 0;
};
WordSpan WordAt(std::string_view line, int64_t column);

enum class CaretMove {
  Left,
  Right,
  Up,
  Down,
  PageUp,
  PageDown,
  LineStart,
  LineEnd,
  DocumentStart,
  DocumentEnd,
};

// Where a caret key takes the caret. Up, Down and the page moves keep to the screen
// column `*wantedScreenColumn` (set from `from` when negative, so that a run of them
// over short lines comes back to where it started); the others set it to -1.
TextPosition MoveCaret(const LineIndex& index, TextPosition from, CaretMove move, int64_t pageLines,
                       int64_t* wantedScreenColumn);

}  // namespace viewlogic
