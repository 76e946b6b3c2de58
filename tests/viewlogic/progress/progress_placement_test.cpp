/*
 * Tests the placement and status label of the progress box. HalfToEven halves an integer and
 * rounds .5 to the even neighbour, PlaceProgressBox uses it to centre the box over its owner, and
 * ProgressModeLookFor maps each mode to label visibility and optional text.
 */
#include "viewlogic/progress/progress_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace viewlogic {
namespace {

// Traces: 3 halves to 1.5 and gives 2, 5 to 2.5 gives 2, 709 to 354.5 gives 354, 635 gives 318,
// and -291 to -145.5 gives -146.
TEST(ProgressPlacementTest, HalvesRoundToTheEvenNeighbour) {
  const struct {
    int value;
    int half;
  } rows[] = {
      {0, 0},  {1, 0},   {2, 1},   {3, 2},   {5, 2},   {7, 4},       {709, 354}, {635, 318},
      {-1, 0}, {-2, -1}, {-3, -2}, {-5, -2}, {-7, -4}, {-291, -146}, {-65, -32},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(HalfToEven(row.value), row.half);
    // The floating-point rounding of the platform agrees (its default mode is to-even).
    EXPECT_EQ(HalfToEven(row.value), static_cast<int>(std::nearbyint(row.value / 2.0)));
  }
}

// Arguments go left, top, height, width; the box equals the owner at 291 by 65, so the first row
// gives 50+HalfToEven(709)=404 and 50+HalfToEven(635)=368.
TEST(ProgressPlacementTest, CentresTheBoxOverTheOwner) {
  const struct {
    int left, top, height, width;
    ProgressPlacement expected;
    const char* note;
  } rows[] = {
      {50, 50, 700, 1000, {404, 368}, "354.5 -> 354, 317.5 -> 318"},
      {0, 0, 65, 291, {0, 0}, "same size as the box"},
      {100, 200, 67, 293, {101, 201}, "even differences halve exactly"},
      {0, 0, 66, 292, {0, 0}, "0.5 rounds down to 0"},
      {0, 0, 68, 294, {2, 2}, "1.5 rounds up to 2"},
      {-300, -20, 700, 1000, {54, 298}, "owner partly off screen"},
      {10, 10, 0, 0, {-136, -22}, "owner without size: -145.5 -> -146, -32.5 -> -32"},
      {10, 10, 30, 100, {-86, -8}, "owner smaller than the box: -95.5 -> -96, -17.5 -> -18"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.note);
    const ProgressPlacement placement = PlaceProgressBox(row.left, row.top, row.height, row.width);
    EXPECT_EQ(placement.left, row.expected.left);
    EXPECT_EQ(placement.top, row.expected.top);
  }
}

// Casts to 3, 6 and -1 hit no named mode and give a hidden label with unchanged text; Load shows
// an empty text, and InitializeNode sets its text but keeps it hidden.
TEST(ProgressPlacementTest, StatusLabelPerMode) {
  const struct {
    ProgressMode mode;
    bool visible;
    const char* text;  // nullptr: the text is left as it was
  } rows[] = {
      {ProgressMode::Plain, false, nullptr},
      {ProgressMode::Close, true, "Close"},
      {ProgressMode::Load, true, ""},
      {static_cast<ProgressMode>(3), false, nullptr},
      {ProgressMode::InitializeNode, false, "Initialize Node"},
      {ProgressMode::Filter, true, "Filtering"},
      {static_cast<ProgressMode>(6), false, nullptr},
      {static_cast<ProgressMode>(-1), false, nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.mode));
    const ProgressModeLook look = ProgressModeLookFor(row.mode);
    EXPECT_EQ(look.labelVisible, row.visible);
    ASSERT_EQ(look.labelText.has_value(), row.text != nullptr);
    if (row.text) {
      EXPECT_EQ(std::string(*look.labelText), row.text);
    }
  }
}

}  // namespace
}  // namespace viewlogic
