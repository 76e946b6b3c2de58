#pragma once
// The result window's roll-up: only the caption bar and a slim bar to unroll it stay,
// or everything comes back. The status bar's double click, Ctrl+U and the slim bar
// toggle it; the presenter keeps the height to come back to.
class QWidget;

namespace viewlogic {
class ResultWindowPresenter;
}

namespace ui {

class TDecoderResult_Form;
struct ResultWindowPieces;

class ResultRollUp {
 public:
  // Creates the slim bar hidden, as a child of `centre`, and wires the ways to toggle.
  ResultRollUp(TDecoderResult_Form& window, viewlogic::ResultWindowPresenter& presenter,
               const ResultWindowPieces& parts, QWidget& centre);

  QWidget* Bar() const { return m_bar; }
  void ToggleRollUp();

 private:
  TDecoderResult_Form& m_window;
  viewlogic::ResultWindowPresenter& m_presenter;
  const ResultWindowPieces& m_pieces;
  QWidget* m_bar = nullptr;
};

}  // namespace ui
