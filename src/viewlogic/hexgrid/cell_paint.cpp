/*
 * Decides how each byte cell of the hex grid is painted and maps the chosen enums to palette
 * colours. DecideCellPaint starts from a white background with black text. With highlighting on,
 * the cursor cell and the cells inside the range take the range colour, or the part colour from
 * SplitBackground when split is on. With highlighting off, only the cursor cell is coloured. The
 * mouse range is checked last, so it replaces the background and text chosen before it.
 */
#include "viewlogic/hexgrid/cell_paint.h"

namespace viewlogic {

namespace {

// LightRed, and any value outside the enum, falls through to the light red background.
CellBackground RangeBackground(RangeColourChoice choice) {
  switch (choice) {
    case RangeColourChoice::Grey:
      return CellBackground::RangeGrey;
    case RangeColourChoice::White:
      return CellBackground::RangeWhite;
    case RangeColourChoice::Olive:
      return CellBackground::RangeOlive;
    case RangeColourChoice::LightRed:
      break;
  }
  return CellBackground::RangeLightRed;
}

// The parts follow each other from the range start: identifier, then length octets, then content.
// With start 100, identifier 1, length octets 2 and content 5: byte 100 is identifier, 101–102 are
// length octets, 103–107 take the range colour and 108 is white.
CellBackground SplitBackground(int64_t index, const HexRangeState& range) {
  const int64_t identifierEnd = range.RangeStart() + range.IdentifierLength();
  const int64_t lengthEnd = identifierEnd + range.LengthOctetsLength();
  if (index < identifierEnd) return CellBackground::IdentifierOctets;
  if (index < lengthEnd) return CellBackground::LengthOctets;
  if (index < lengthEnd + range.ContentLength()) return RangeBackground(range.ColourChoice());
  return CellBackground::White;
}

}  // namespace

RgbColour Colour(CellBackground background) {
  switch (background) {
    case CellBackground::White:
      return palette::kWhite;
    case CellBackground::RangeLightRed:
      return palette::kLightRed;
    case CellBackground::RangeGrey:
      return palette::kLightGrey;
    case CellBackground::RangeWhite:
      return palette::kWhite;
    case CellBackground::RangeOlive:
      return palette::kOlive;
    case CellBackground::IdentifierOctets:
      return palette::kIdentifierOctets;
    case CellBackground::LengthOctets:
      return palette::kLengthOctets;
    case CellBackground::Cursor:
      return palette::kNavy;
    case CellBackground::MouseRange:
      return palette::kMaroon;
  }
  // Reached only for a value outside the enum.
  return palette::kWhite;
}

RgbColour Colour(CellTextColour text) {
  switch (text) {
    case CellTextColour::Black:
      return palette::kBlack;
    case CellTextColour::Yellow:
      return palette::kYellow;
    case CellTextColour::White:
      return palette::kWhite;
  }
  return palette::kBlack;
}

CellPaint DecideCellPaint(const CellPaintInput& cell, const HexRangeState& range, const MouseRange& mouse) {
  CellPaint paint;
  const int64_t i = cell.byteIndex;
  if (cell.highlight) {
    // Both ends are inclusive; with no range, RangeEnd is -1 and no index at or above the start
    // can match.
    const bool inRange = i >= range.RangeStart() && i <= range.RangeEnd();
    // The character column never takes range colours, even on the cursor row.
    if ((cell.isCursor || inRange) && !cell.characterColumn) {
      if (range.Split()) {
        paint.background = SplitBackground(i, range);
      } else if (range.HasRange()) {
        paint.background = RangeBackground(range.ColourChoice());
      }
      // The frame marks the cursor only while a range exists, because the cursor's own navy is not
      // used in highlight mode.
      paint.cursorFrame = cell.isCursor && range.HasRange();
    }
  } else if (cell.isCursor) {
    paint.background = CellBackground::Cursor;
    paint.text = CellTextColour::Yellow;
  }
  // Checked after the range rules, so the maroon with white text replaces the range or cursor
  // colours; cursorFrame is left as set.
  if (cell.rangeSelect && !cell.characterColumn && mouse.Contains(i)) {
    paint.background = CellBackground::MouseRange;
    paint.text = CellTextColour::White;
  }
  return paint;
}

}  // namespace viewlogic
