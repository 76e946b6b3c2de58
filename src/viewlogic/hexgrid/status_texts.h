#pragma once
// Texts of the hex grid's status bar: five label panels, five value panels and a last
// plain panel.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace viewlogic {

// One panel of the status bar.
struct StatusPanel {
  const char* label;  // fixed text of a label panel, nullptr for value and plain panels
  int width;          // pixels
  bool isValue;       // drawn on the cream value background
};

// The eleven panels, left to right.
inline constexpr int kStatusPanelCount = 11;
extern const std::array<StatusPanel, kStatusPanelCount> kStatusPanels;

// Panel indices of the value panels.
enum class StatusValue { Hex = 1, Dec = 3, Bin = 5, Char = 7, Len = 9 };

// The value panels' texts for the cursor byte.
struct StatusTexts {
  std::string hex;
  std::string dec;
  std::string bin;
  std::string character;
  std::string len;

  bool operator==(const StatusTexts&) const = default;
};

// All empty without a byte; otherwise " " + hex, decimal padded to 3, grouped bits,
// the raw character and the length padded to 5 (negative shows as 0).
StatusTexts MakeStatusTexts(std::optional<uint8_t> byte, int64_t lengthShown);

}  // namespace viewlogic
