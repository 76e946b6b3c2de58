#pragma once
// The three views of a result document (the tree, the raw XML text and the web page
// in the user's browser) and the Save command. Which view shows what is the
// presenter's layout rule (viewlogic::LayoutFor); this side shows and hides widgets.
#include <QPointer>

#include "viewlogic/result/result_views.h"

class QWidget;

namespace viewlogic {
class ResultWindowPresenter;
}

namespace ui {

class LargeTextView;
class ResultWindowHost;
class ResultWindowWork;
class ShellContext;
class TDecoderResult_Form;
class TSaveDialog_Form;
struct ResultWindowPieces;

class ResultViews {
 public:
  // Creates the XML text view hidden, as a child of `centre`.
  ResultViews(TDecoderResult_Form& window, ResultWindowWork& work, viewlogic::ResultWindowPresenter& presenter,
              ResultWindowHost& host, const ResultWindowPieces& parts, QWidget& centre);

  LargeTextView* XmlText() const { return m_xmlText; }
  // The Save dialog once it was opened.
  TSaveDialog_Form* SaveDialog() const;

  void ShowTreeView();
  void ShowXmlText();
  void ShowWebDisplay();
  void SaveResult();

 private:
  void ApplyView(viewlogic::ResultView view);

  TDecoderResult_Form& m_window;
  ResultWindowWork& m_work;
  viewlogic::ResultWindowPresenter& m_presenter;
  ResultWindowHost& m_host;
  ShellContext& m_shell;
  const ResultWindowPieces& m_pieces;
  LargeTextView* m_xmlText = nullptr;
  QPointer<TSaveDialog_Form> m_saveDialog;
};

}  // namespace ui
