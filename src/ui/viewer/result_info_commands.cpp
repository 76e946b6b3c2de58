/*
 * Carries out the result window's statistics, settings, help and about commands, reading the
 * presenter's state each time a command runs. It also keeps one statistics window for each result
 * window. The constructor creates that window as a child of the result window and subscribes to
 * the application's state changes. The destructor drops that subscription, so the lambda that
 * captures this never runs after this object is gone.
 */
#include "ui/viewer/result_info_commands.h"

#include <QGuiApplication>
#include <QTreeView>

#include "platform/shell_settings.h"
#include "ui/viewer/result_columns.h"
#include "ui/viewer/result_tree_model.h"
#include "ui/viewer/result_window.h"
#include "ui/viewer/result_window_host.h"
#include "ui/viewer/result_window_work.h"
#include "ui/viewer/statistic_form.h"
#include "ui/viewer/statistics_command.h"

namespace ui {

ResultInfoCommands::ResultInfoCommands(TDecoderResult_Form& window, ResultWindowWork& work,
                                       viewlogic::ResultWindowPresenter& presenter, ResultWindowHost& host,
                                       ResultColumns& columns)
    : m_window(window),
      m_work(work),
      m_presenter(presenter),
      m_host(host),
      m_shell(host.Shell()),
      m_columns(columns),
      m_statisticForm(new TStatistic_Form(m_shell.Flags(), &window)) {
  // The connection's context is the window, so Qt drops it when the window goes; the stored
  // connection lets the destructor drop it earlier when this object is destroyed first.
  m_activation =
      QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &window, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) ApplicationActivated();
      });
}

ResultInfoCommands::~ResultInfoCommands() {
  QObject::disconnect(m_activation);
}

void ResultInfoCommands::ShowStatistics() {
  StatisticsCommandInput input;
  input.window = &m_window;
  input.messages = &m_shell.Messages();
  input.flags = &m_presenter.Flags();
  input.loaded = m_presenter.Loaded();
  // Without a document no focused message element is passed, and the field keeps its default.
  if (const result::ResultDocument* document = m_presenter.Document())
    input.message = FocusedMessageElement(*document, m_presenter.FocusedNode());
  input.decodingTimeMs = m_presenter.Setup().decodeTime;
  // A QPointer that turns null once the statistics window was released, and is passed on as such.
  input.dialog = m_statisticForm;
  RunStatisticsCommand(input, m_statistics);
}

void ResultInfoCommands::ShowSettings() {
  bool fontChanged = false;
  bool shown = false;
  {
    // The scope covers only the settings dialog and ends at the closing brace, before the window
    // is refreshed.
    const platform::DialogActiveScope dialogActive(m_presenter.Flags());
    shown = m_host.EditWindowSettings(m_presenter.Display(), fontChanged);
  }
  // OK or Cancel, the window takes its values again.
  if (!shown || m_presenter.Closing()) return;
  m_columns.ApplyColumnVisibility();
  if (ResultTreeModel* model = m_work.Model()) model->SetImagesShown(m_presenter.Display().images);
  if (fontChanged) m_window.SetSmallFont(m_presenter.Display().smallFont);
  m_window.Tree()->viewport()->update();
}

void ResultInfoCommands::ShowHelp() {
  m_shell.ShowHelpTopic(viewlogic::HelpContext::ResultWindow);
}

void ResultInfoCommands::ShowAbout() {
  m_host.ShowAboutBox();
}

bool ResultInfoCommands::ReleaseStatisticForm() {
  if (!m_statisticForm) return false;
  m_statisticForm->close();
  // Deleting through the QPointer's raw pointer nulls the QPointer, so a second call returns false
  // and later statistics runs pass a null dialog.
  delete m_statisticForm.data();
  return true;
}

void ResultInfoCommands::ApplicationActivated() {
  // Nothing is raised while the window closes.
  if (m_presenter.Closing()) return;
  // Visible dialogs come to the front, the statistics window last, so it ends on top.
  m_host.RaiseSharedDialogs();
  if (m_statisticForm && m_statisticForm->isVisible()) m_statisticForm->raise();
}

}  // namespace ui
