#pragma once
// The result window's statistics, settings, help and about commands, and bringing the
// shared dialogs and the statistics window to the front when the program becomes active.
#include <QMetaObject>
#include <QPointer>

#include "result/statistics.h"

namespace viewlogic {
class ResultWindowPresenter;
}

namespace ui {

class ResultColumns;
class ResultWindowHost;
class ResultWindowWork;
class ShellContext;
class TDecoderResult_Form;
class TStatistic_Form;

class ResultInfoCommands {
 public:
  // Creates the window's statistics window, hidden.
  ResultInfoCommands(TDecoderResult_Form& window, ResultWindowWork& work, viewlogic::ResultWindowPresenter& presenter,
                     ResultWindowHost& host, ResultColumns& columns);
  ~ResultInfoCommands();
  ResultInfoCommands(const ResultInfoCommands&) = delete;
  ResultInfoCommands& operator=(const ResultInfoCommands&) = delete;

  void ShowStatistics();
  void ShowSettings();
  void ShowHelp();
  void ShowAbout();
  // The statistics window goes while the window closes; false when it had gone already.
  bool ReleaseStatisticForm();

 private:
  void ApplicationActivated();

  TDecoderResult_Form& m_window;
  ResultWindowWork& m_work;
  viewlogic::ResultWindowPresenter& m_presenter;
  ResultWindowHost& m_host;
  ShellContext& m_shell;
  ResultColumns& m_columns;
  result::DecoderStatistics m_statistics;
  QPointer<TStatistic_Form> m_statisticForm;
  // The program's activation reaches this part only while it exists.
  QMetaObject::Connection m_activation;
};

}  // namespace ui
