// The three views of the document (the tree, the raw XML text and the web page in
// the user's browser) and the Save command.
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
#include "ui/controls/large_text_view.h"
#include "ui/services/message_service.h"
#include "ui/viewer/filter_button_bar.h"
#include "ui/viewer/result_command_bar.h"
#include "ui/viewer/result_filter_controls.h"
#include "ui/viewer/result_status_bar.h"
#include "ui/viewer/result_tool_windows.h"
#include "ui/viewer/result_window.h"
#include "ui/viewer/result_window_host.h"
#include "ui/viewer/result_window_scopes.h"
#include "ui/viewer/save_dialog_form.h"
#include "ui/viewer/tool_window.h"

namespace ui {

using viewlogic::FilterBarChange;
using viewlogic::ResultView;

namespace {

// The page file name is appended straight to the tree view folder, so that folder path must end
// with a separator for the page to land inside it.
constexpr const char* kWebPageName = "TsResult.html";

QString FromStd(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

// Records the view in the presenter first. It then checks only the chosen view's button and menu
// entry, clearing the other two. Next it applies the layout the view logic derives from the view,
// from whether a document is loaded and from whether any filter is defined. While the presenter
// reports the window rolled up, the status bar and tree stay hidden whatever the layout says.
void TDecoderResult_Form::ApplyView(ResultView view) {
  m_presenter.SetView(view);
  for (ResultView each : {ResultView::Tree, ResultView::XmlText, ResultView::Web}) {
    const bool active = each == view;
    m_commands->Button(viewlogic::ViewCommand(each))->setChecked(active);
    m_commands->MenuEntry(viewlogic::ViewCommand(each))->setChecked(active);
  }
  const viewlogic::ViewLayout layout =
      viewlogic::LayoutFor(view, m_presenter.Loaded(), m_presenter.Filters().DefinedCount() > 0);
  if (layout.enableCommands) EnableCommands(*layout.enableCommands);
  if (!layout.xmlTextVisible) {
    m_xmlText->hide();
    // The line index of a large file is not kept for a view that is not shown.
    m_xmlText->Clear();
  }
  // Keep leaves the filter bar as it is; only Show and Hide change it.
  if (layout.filterBar != FilterBarChange::Keep) m_filters->ShowFilterBar(layout.filterBar == FilterBarChange::Show);
  m_tools->ShowDockedToolWindows(layout.dockVisible);
  m_statusBar->setVisible(layout.statusBarVisible && !m_presenter.RolledUp());
  m_tree->setVisible(layout.treeVisible && !m_presenter.RolledUp());
  if (layout.xmlTextVisible) m_xmlText->show();
}

void TDecoderResult_Form::ShowTreeView() {
  ApplyView(ResultView::Tree);
}

// Switches the layout first, then loads the result file into the text view under the busy and
// progress scopes. Any step there may process events, so a Closing check follows each one. An
// early return leaves the scopes' destructors to end the busy state and the progress window.
void TDecoderResult_Form::ShowXmlText() {
  ApplyView(ResultView::XmlText);
  QString error;
  bool loaded = false;
  {
    BusyScope busy(*this);
    ProgressScope progress(*this, viewlogic::ProgressMode::Plain);
    if (m_presenter.Closing()) return;
    loaded = m_xmlText->LoadFile(FromStd(m_presenter.Setup().resultFile), &error);
    if (m_presenter.Closing()) return;
    // The busy state ends with its pause before the window is raised and activated, and the window
    // may have begun closing during that pause.
    busy.End();
    if (m_presenter.Closing()) return;
    raise();
    activateWindow();
  }
  // `loaded` is true only when LoadFile succeeded; otherwise the error text it filled in is shown
  // and the view falls back to the tree.
  if (loaded) return;
  m_shell.ShowError(this, QStringLiteral("The result file could not be shown as text: %1").arg(error));
  if (m_presenter.Closing()) return;
  ShowTreeView();
}

void TDecoderResult_Form::ShowWebDisplay() {
  ApplyView(ResultView::Web);
  const std::string folder = m_host.ExportPaths().treeViewDir;
  const std::string page = folder + kWebPageName;
  // The page is rebuilt only when the presenter's record calls it outdated against the page file's
  // current stamp; otherwise the page already on disk is opened as it is.
  if (m_presenter.WebPage().Outdated(platform::StampOf(page))) {
    bool written = false;
    {
      BusyScope busy(*this);
      ProgressScope progress(*this, viewlogic::ProgressMode::Plain);
      if (m_presenter.Closing()) return;
      // The page is of no use without its style sheet, script and images beside it.
      written = platform::CopyWebAssets(platform::WebAssetsDir(), folder) &&
                result::TransformToHtml(m_presenter.Setup().resultFile, page);
      if (m_presenter.Closing()) return;
      busy.End();
    }
    if (m_presenter.Closing()) return;
    if (!written) {
      m_shell.ShowError(this, QStringLiteral("HTML output could not be created !"), QStringLiteral("Error"));
      if (m_presenter.Closing()) return;
      ShowTreeView();
      return;
    }
    // The stamp of the freshly written page is recorded, so the next call skips the transform
    // while the page stays unchanged.
    m_presenter.WebPage().Written(platform::StampOf(page));
  }
  // A failed open is handled like a failed write: error, then back to the tree view.
  if (!m_shell.Urls().Open(QUrl::fromLocalFile(FromStd(page)))) {
    m_shell.ShowError(
        this,
        QStringLiteral("The web page %1 could not be opened: no program to show it was found.").arg(FromStd(page)));
    if (m_presenter.Closing()) return;
    ShowTreeView();
    return;
  }
  // The filter bar is hidden only once the page has been handed to the browser.
  m_filters->ShowFilterBar(false);
}

TSaveDialog_Form* TDecoderResult_Form::SaveDialog() const {
  return m_saveDialog;
}

// The dialog is created once and reused. SaveScopeFor therefore receives the scope left selected
// last time, together with the message, visible and mark counts, to decide what to enable and
// select. Both modal steps run inside DialogActiveScope on the presenter's flags. The document is
// written to a temporary file first and only then copied to the chosen target.
void TDecoderResult_Form::SaveResult() {
  if (!m_saveDialog) m_saveDialog = new TSaveDialog_Form(m_shell, this);
  m_saveDialog->Prepare(viewlogic::SaveScopeFor(m_saveDialog->Scope(), m_presenter.MessageCount(),
                                                m_presenter.VisibleMessageCount(), m_presenter.MarkCount()));
  int answer = QDialog::Rejected;
  {
    const platform::DialogActiveScope dialogActive(m_presenter.Flags());
    answer = m_saveDialog->exec();
  }
  // A cancelled dialog, or a window that began closing while the dialog was open, ends the command
  // here.
  if (m_presenter.Closing() || answer != QDialog::Accepted) return;

  const std::string resultFile = m_presenter.Setup().resultFile;
  const ExportFolders folders = m_host.ExportPaths();
  // SavePathsFor gives the file dialog's start folder and suggested name, and the temporary file
  // the document is written to first.
  const viewlogic::SavePaths paths = viewlogic::SavePathsFor(resultFile, folders.tempDir, folders.resultDir);
  std::optional<QString> chosen;
  {
    const platform::DialogActiveScope dialogActive(m_presenter.Flags());
    chosen = m_shell.FileDialogs().SaveFile(this, QStringLiteral("Save Decoder Result"),
                                            FromStd(paths.startFolder + paths.suggestedName),
                                            QString::fromLatin1(viewlogic::kSaveFileFilter));
  }
  // A cancelled file dialog gives no value; an empty name is treated the same way.
  if (m_presenter.Closing() || !chosen || chosen->isEmpty()) return;
  // The target always ends in the XML suffix, whatever the user typed.
  const std::string target = viewlogic::WithXmlSuffix(chosen->toStdString());

  // Only a fresh decode has input of its own; a document opened from a file keeps
  // the input sections it holds.
  const result::SaveOutcome outcome = result::SaveResultFile(
      resultFile, paths.tempFile, m_presenter.Display().saveInput, m_presenter.Setup().inputText);
  // A read failure names the result file, a write failure names the temporary file, and a failed
  // copy names the target.
  if (outcome.status == result::SaveStatus::ReadFailed) {
    m_shell.ShowGeneralError(this, QStringLiteral("The result file %1 could not be read").arg(FromStd(resultFile)));
    return;
  }
  if (outcome.status == result::SaveStatus::WriteFailed) {
    m_shell.ShowGeneralError(this, QStringLiteral("The file %1 could not be written").arg(FromStd(paths.tempFile)));
    return;
  }
  if (!platform::CopyFileTo(paths.tempFile, target)) {
    m_shell.ShowGeneralError(this, QStringLiteral("The file %1 could not be written").arg(FromStd(target)));
    return;
  }
  // The file has already been saved at this point, so a missing closing line only earns a warning.
  if (outcome.closingLineMissing) {
    m_shell.ShowWarning(this, QStringLiteral("The result was saved without its input data: the document has no line "
                                             "\"</ASN1_BER_DECODER>\" to put it before."));
  }
}

}  // namespace ui
