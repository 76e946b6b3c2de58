#include "viewlogic/hexgrid/cell_paint.h"

namespace viewlogic {

namespace {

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

CellBackground SplitBackground(int64_t index, const HexRangeState& range) {
  const int64_t identifierEnd = range.RangeStart() + range.IdentifierLength();
  const int64_t lengthEnd = identifierEnd + range.LengthOctetsLength();
  if (index < identifierEnd) return CellBackground::IdentifierOctets;
  if (index < lengthEnd) return CellBackground::LengthOctets;
  if (index < lengthEnd + range.ContentLength()) return RangeBackground(range.ColourChoice());
  return CellBackground::White;
}

}  // namespace

uint32_t Rgb(CellBackground background) {
  switch (background) {
    case CellBackground::White:
      return 0xFFFFFF;
    case CellBackground::RangeLightRed:
      return 0xFFB9B9;
    case CellBackground::RangeGrey:
      return 0xE0E0E0;
    case CellBackground::RangeWhite:
      return 0xFFFFFF;
    case CellBackground::RangeOlive:
      return 0xCCCC00;
    case CellBackground::IdentifierOctets:
      return 0xA6CAF0;
    case CellBackground::LengthOctets:
      return 0xC0DCC0;
    case CellBackground::Cursor:
      return 0x000080;
    case CellBackground::MouseRange:
      return 0x800000;
  }
  return 0xFFFFFF;
}

uint32_t Rgb(CellTextColour text) {
  switch (text) {
    case CellTextColour::Black:
      return 0x000000;
    case CellTextColour::Yellow:
      return 0xFFFF00;
    case CellTextColour::White:
      return 0xFFFFFF;
  }
  return 0x000000;
}

CellPaint DecideCellPaint(const CellPaintInput& cell, const HexRangeState& range, const MouseRange& mouse) {
  CellPaint paint;
  const int64_t i = cell.byteIndex;
  if (cell.highlight) {
    const bool inRange = i >= range.RangeStart() && i <= range.RangeEnd();
    if ((cell.isCursor || inRange) && !cell.characterColumn) {
      if (range.Split()) {
        paint.background = SplitBackground(i, range);
      } else if (range.HasRange()) {
        paint.background = RangeBackground(range.ColourChoice());
      }
      paint.cursorFrame = cell.isCursor && range.HasRange();
    }
  } else if (cell.isCursor) {
    paint.background = CellBackground::Cursor;
    paint.text = CellTextColour::Yellow;
  }
  if (cell.rangeSelect && !cell.characterColumn && mouse.Contains(i)) {
    paint.background = CellBackground::MouseRange;
    paint.text = CellTextColour::White;
  }
  return paint;
}

}  // namespace viewlogic
