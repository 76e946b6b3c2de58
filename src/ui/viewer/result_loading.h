#pragma once
// Loading a result window's document on its first show, building every message for
// Expand All under the progress window, the loader's messages, and the close timer
// that closes a window whose document was not accepted. What a load's outcome means
// is the presenter's (viewlogic::LoadOutcome).
#include "result/result_document.h"

class QTimer;

namespace viewlogic {
class ResultWindowPresenter;
}

namespace ui {

class ResultWindowHost;
class ResultWindowWork;
class ShellContext;
class TDecoderResult_Form;
struct ResultWindowPieces;

class ResultLoading {
 public:
  ResultLoading(TDecoderResult_Form& window, ResultWindowWork& work, viewlogic::ResultWindowPresenter& presenter,
                ResultWindowHost& host, const ResultWindowPieces& parts);

  // Lays the window out, lets it be drawn once, then loads its document.
  void ShowResult();
  void ExpandAll();
  // A message could not be built: the user is told and the window closes.
  void MessageBuildFailed();
  void StopCloseTimer();

 private:
  void LoadResult();
  void LoadFinished(result::LoadStatus status);
  void ReportLoadStatus(result::LoadStatus status);
  void CloseTimerFired();

  TDecoderResult_Form& m_window;
  ResultWindowWork& m_work;
  viewlogic::ResultWindowPresenter& m_presenter;
  ResultWindowHost& m_host;
  ShellContext& m_shell;
  const ResultWindowPieces& m_pieces;
  QTimer* m_closeTimer = nullptr;
};

}  // namespace ui
