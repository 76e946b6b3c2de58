/*
 * Switches the result window between its tree, raw XML text and web views, and runs the Save
 * command. ApplyView records the view with the presenter, checks the matching button and menu
 * entry, and shows or hides the widgets as the presenter's layout rule says. ShowXmlText and
 * ShowWebDisplay apply the view first, do their blocking work under busy and progress scopes, and
 * fall back to the tree view when the text cannot be loaded or the page cannot be built or opened.
 * The presenter's Closing flag is tested again after each blocking step, and the method returns at
 * once when it is set. SaveResult runs two modal dialogs, then writes the document to a temporary
 * file and copies that file to the chosen name.
 */
#include "ui/viewer/result_views.h"

#include <QAction>
#include <QDialog>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <filesystem>

#include "platform/file_operations.h"
#include "platform/web_assets.h"
#include "result/html_transform.h"
#include "result/result_saver.h"
#include "ui/controls/fonts.h"
#include "ui/controls/large_text_view.h"
#include "ui/services/message_service.h"
#include "ui/viewer/result_command_bar.h"
#include "ui/viewer/result_filter_controls.h"
#include "ui/viewer/result_status_bar.h"
#include "ui/viewer/result_tool_windows.h"
#include "ui/viewer/result_window.h"
#include "ui/viewer/result_window_host.h"
#include "ui/viewer/result_window_pieces.h"
#include "ui/viewer/result_window_work.h"
#include "ui/viewer/save_dialog_form.h"

namespace ui {

using viewlogic::FilterBarChange;
using viewlogic::ResultView;

namespace {

// The page's path is the tree-view export folder with this name appended, with no separator added
// between them.
constexpr const char* kWebPageName = "TsResult.html";
constexpr int kMemoPointSize = 10;

QString FromStd(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

ResultViews::ResultViews(TDecoderResult_Form& window, ResultWindowWork& work,
                         viewlogic::ResultWindowPresenter& presenter, ResultWindowHost& host,
                         const ResultWindowPieces& parts, QWidget& centre)
    : m_window(window),
      m_work(work),
      m_presenter(presenter),
      m_host(host),
      m_shell(host.Shell()),
      m_pieces(parts),
      m_xmlText(new LargeTextView(&centre)) {
  m_xmlText->setObjectName(QStringLiteral("XML_Memo"));
  m_xmlText->setFont(FixedFont(kMemoPointSize));
  // The text view stays hidden until ApplyView picks the XML view.
  m_xmlText->hide();
}

TSaveDialog_Form* ResultViews::SaveDialog() const {
  return m_saveDialog;
}

void ResultViews::ApplyView(ResultView view) {
  m_presenter.SetView(view);
  // All three views are visited, so only the chosen view's button and menu entry end up checked.
  for (ResultView each : {ResultView::Tree, ResultView::XmlText, ResultView::Web}) {
    const bool active = each == view;
    m_pieces.commands->Button(viewlogic::ViewCommand(each))->setChecked(active);
    m_pieces.commands->MenuEntry(viewlogic::ViewCommand(each))->setChecked(active);
  }
  // The layout depends on the view, on whether a document is loaded and on whether any filter is
  // defined.
  const viewlogic::ViewLayout layout =
      viewlogic::LayoutFor(view, m_presenter.Loaded(), m_presenter.Filters().DefinedCount() > 0);
  // The enabling is optional: when the layout carries none, the commands keep their current state.
  if (layout.enableCommands) m_window.EnableCommands(*layout.enableCommands);
  if (!layout.xmlTextVisible) {
    m_xmlText->hide();
    // The line index of a large file is not kept for a view that is not shown.
    m_xmlText->Clear();
  }
  if (layout.filterBar != FilterBarChange::Keep)
    m_pieces.filters->ShowFilterBar(layout.filterBar == FilterBarChange::Show);
  m_pieces.tools->ShowDockedToolWindows(layout.dockVisible);
  // A rolled-up window keeps the status bar and the tree hidden, whatever the layout says.
  m_pieces.statusBar->setVisible(layout.statusBarVisible && !m_presenter.RolledUp());
  m_window.Tree()->setVisible(layout.treeVisible && !m_presenter.RolledUp());
  if (layout.xmlTextVisible) m_xmlText->show();
}

void ResultViews::ShowTreeView() {
  ApplyView(ResultView::Tree);
}

void ResultViews::ShowXmlText() {
  ApplyView(ResultView::XmlText);
  QString error;
  bool loaded = false;
  {
    ResultWindowWork::BusyScope busy(m_work);
    ResultWindowWork::ProgressScope progress(m_work, viewlogic::ProgressMode::Plain);
    // After each step that can run for a while, Closing is tested again; once it is set, the
    // window is left untouched.
    if (m_presenter.Closing()) return;
    loaded = m_xmlText->LoadFile(FromStd(m_presenter.Setup().resultFile), &error);
    if (m_presenter.Closing()) return;
    // The busy state ends before the window is raised and activated again.
    busy.End();
    if (m_presenter.Closing()) return;
    m_window.raise();
    m_window.activateWindow();
  }
  // On failure the error text filled in by LoadFile is shown, and the window goes back to the tree
  // view.
  if (loaded) return;
  m_shell.ShowError(&m_window, QStringLiteral("The result file could not be shown as text: %1").arg(error));
  if (m_presenter.Closing()) return;
  ShowTreeView();
}

void ResultViews::ShowWebDisplay() {
  ApplyView(ResultView::Web);
  const std::string folder = m_host.ExportPaths().treeViewDir;
  const std::string page = folder + kWebPageName;
  // The page is rebuilt only when the presenter's record says it is outdated against the file's
  // current stamp. Otherwise the page already on disk is opened.
  if (m_presenter.WebPage().Outdated(platform::StampOf(page))) {
    bool written = false;
    {
      ResultWindowWork::BusyScope busy(m_work);
      ResultWindowWork::ProgressScope progress(m_work, viewlogic::ProgressMode::Plain);
      if (m_presenter.Closing()) return;
      // The page is of no use without its style sheet, script and images beside it.
      written = platform::CopyWebAssets(platform::WebAssetsDir(), folder) &&
                result::TransformToHtml(m_presenter.Setup().resultFile, page);
      if (m_presenter.Closing()) return;
      busy.End();
    }
    if (m_presenter.Closing()) return;
    if (!written) {
      m_shell.ShowError(&m_window, QStringLiteral("HTML output could not be created !"), QStringLiteral("Error"));
      if (m_presenter.Closing()) return;
      ShowTreeView();
      return;
    }
    // The new stamp is recorded only after a successful write, so a failed build is tried again on
    // the next call.
    m_presenter.WebPage().Written(platform::StampOf(page));
  }
  // When no program opens the page, the window goes back to the tree view instead of staying on an
  // empty web view.
  if (!m_shell.Urls().Open(QUrl::fromLocalFile(FromStd(page)))) {
    m_shell.ShowError(
        &m_window,
        QStringLiteral("The web page %1 could not be opened: no program to show it was found.").arg(FromStd(page)));
    if (m_presenter.Closing()) return;
    ShowTreeView();
    return;
  }
  // The browser shows the page, so the filter bar has nothing to act on.
  m_pieces.filters->ShowFilterBar(false);
}

void ResultViews::SaveResult() {
  // The dialog is created once and kept. The guarded pointer becomes null if the dialog is
  // destroyed, and a new one is then made.
  if (!m_saveDialog) m_saveDialog = new TSaveDialog_Form(m_shell, &m_window);
  // The dialog's last scope is checked against the total, visible and marked message counts before
  // it opens.
  m_saveDialog->Prepare(viewlogic::SaveScopeFor(m_saveDialog->Scope(), m_presenter.MessageCount(),
                                                m_presenter.VisibleMessageCount(), m_presenter.MarkCount()));
  int answer = QDialog::Rejected;
  {
    const platform::DialogActiveScope dialogActive(m_presenter.Flags());
    answer = m_saveDialog->exec();
  }
  // A cancelled dialog, or a window that began closing meanwhile, ends the save.
  if (m_presenter.Closing() || answer != QDialog::Accepted) return;

  const std::string resultFile = m_presenter.Setup().resultFile;
  const ExportFolders folders = m_host.ExportPaths();
  const viewlogic::SavePaths paths = viewlogic::SavePathsFor(resultFile, folders.tempDir, folders.resultDir);
  std::optional<QString> chosen;
  {
    const platform::DialogActiveScope dialogActive(m_presenter.Flags());
    chosen = m_shell.FileDialogs().SaveFile(&m_window, QStringLiteral("Save Decoder Result"),
                                            FromStd(paths.startFolder + paths.suggestedName),
                                            QString::fromLatin1(viewlogic::kSaveFileFilter));
  }
  // A cancelled file dialog or an empty name ends the save without writing anything.
  if (m_presenter.Closing() || !chosen || chosen->isEmpty()) return;
  const std::string target = viewlogic::WithXmlSuffix(chosen->toStdString());

  // Only a fresh decode has input of its own; a document opened from a file keeps
  // the input sections it holds.
  const result::SaveOutcome outcome = result::SaveResultFile(
      resultFile, paths.tempFile, m_presenter.Display().saveInput, m_presenter.Setup().inputText);
  if (outcome.status == result::SaveStatus::ReadFailed) {
    m_shell.ShowGeneralError(&m_window,
                             QStringLiteral("The result file %1 could not be read").arg(FromStd(resultFile)));
    return;
  }
  if (outcome.status == result::SaveStatus::WriteFailed) {
    m_shell.ShowGeneralError(&m_window,
                             QStringLiteral("The file %1 could not be written").arg(FromStd(paths.tempFile)));
    return;
  }
  // Writing goes to the temporary file first. Any read or write failure returns before this copy,
  // so the chosen file is touched only after a complete write.
  if (!platform::CopyFileTo(paths.tempFile, target)) {
    m_shell.ShowGeneralError(&m_window, QStringLiteral("The file %1 could not be written").arg(FromStd(target)));
    return;
  }
  // This warning follows a save that did succeed; only the input sections were left out.
  if (outcome.closingLineMissing) {
    m_shell.ShowWarning(&m_window,
                        QStringLiteral("The result was saved without its input data: the document has no line "
                                       "\"</ASN1_BER_DECODER>\" to put it before."));
  }
}

}  // namespace ui
