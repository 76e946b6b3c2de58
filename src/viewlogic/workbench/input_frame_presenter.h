#pragma once
// The rules both input frames share, without their widgets: the text and grid views,
// the grid's row and column buttons, Format, Paste and Clear, the state check that
// offers grid mode, and whether Decode is enabled. A frame forwards every user action
// here and then shows the resulting state. The two frames differ where their rules
// always differed; the kind says which frame's rules apply.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace viewlogic {

enum class InputFrameKind { Asn1, Direct };

enum class InputView { Text, Grid };

struct InputButtons {
  bool textModeDown = true;
  bool textModeEnabled = true;
  bool gridModeDown = false;
  bool gridModeEnabled = false;
  bool decimalDown = false;
  bool hexDown = false;
  bool asciiDown = false;
  bool gridButtonsEnabled = false;  // decimal rows, hexadecimal rows, ASCII column
  bool formatEnabled = true;
  bool decodeEnabled = false;

  bool operator==(const InputButtons&) const = default;
};

class InputFramePresenter {
 public:
  // Format writes the hex digits in lines of this many.
  static constexpr std::size_t kFormatLineLength = 32;

  explicit InputFramePresenter(InputFrameKind kind);

  // The ASN.1 frame's start: the data page in the text view with decimal rows and Decode
  // enabled; the ASCII column keeps its state.
  void Initialise();

  // The state check after the editor's text changed. The ASN.1 frame offers grid mode
  // exactly while the text holds a hex digit and enables Decode; the direct frame takes
  // it back only for an empty text and leaves Decode to its values.
  void TextChanged(bool empty, bool holdsHexDigit);
  // The direct frame's Decode follows its values.
  void SetDecodeEnabled(bool enabled) { m_buttons.decodeEnabled = enabled; }
  // The ASN.1 frame's pages: the view buttons and Format work on the data page only.
  void PageChanged(bool dataPage);
  bool DataPage() const { return m_dataPage; }

  // Two-state buttons. The mode presses return true when the frame must show the view
  // anew: the direct frame's press of a button that is down does nothing, the ASN.1
  // frame's grid press always reads the text again.
  bool PressTextMode();
  bool PressGridMode();
  // The direct frame's row and column buttons work in the grid view only.
  void PressDecimalRows();
  void PressHexRows();
  void PressAscii();

  // "Create/Format Hex String" on `text`: the new editor text, or nothing when Format
  // is off or (direct frame) the text holds no hex digit.
  std::optional<std::string> Format(std::string_view text) const;
  // A paste: true when it goes to the data text, which then shows in the text view; on
  // the ASN.1 frame's value page it goes to the value's input instead.
  bool Paste();
  // Clear: the data text is emptied (true) and the text view shows without grid mode,
  // or on the ASN.1 frame's value page the value's input is emptied (false).
  bool Clear();

  // What the grid shows for the editor's text.
  std::string GridData(std::string_view text) const;

  InputFrameKind Kind() const { return m_kind; }
  InputView View() const { return m_view; }
  const InputButtons& Buttons() const { return m_buttons; }

 private:
  bool Direct() const { return m_kind == InputFrameKind::Direct; }
  void ShowTextView();
  void ShowGridView();

  InputFrameKind m_kind;
  InputView m_view = InputView::Text;
  InputButtons m_buttons;
  bool m_dataPage = true;
};

}  // namespace viewlogic
