// The result window's commands: what each button and menu entry runs, and the
// enabling that follows the document state.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include "ui/viewer/filter_button_bar.h"
#include "ui/viewer/result_command_bar.h"
#include "ui/viewer/result_dialog_targets.h"
#include "ui/viewer/result_filter_controls.h"
#include "ui/viewer/result_info_commands.h"
#include "ui/viewer/result_loading.h"
#include "ui/viewer/result_node_commands.h"
#include "ui/viewer/result_tool_windows.h"
#include "ui/viewer/result_tree_navigation.h"
#include "ui/viewer/result_views.h"
#include "ui/viewer/result_window.h"

namespace ui {

// The presenter turns the document state into enabling steps and the command bar applies them; the
// node commands update only after that, so their own update has the last word on their state.
void TDecoderResult_Form::SetDocumentState(bool on) {
  const std::vector<ControlEnabling> steps = m_presenter.SetDocumentState(on);
  m_pieces.commands->ApplyEnabling(steps);
  m_pieces.nodeCommands->UpdateNodeCommands();
  if (!on) {
    // Without a document only the tree view has anything to show.
    m_pieces.views->ShowTreeView();
    // Tool windows are closed only when the document goes away; switching it on leaves them as
    // they are.
    m_pieces.tools->CloseToolWindowsForNoDocument();
  }
}

// Applies the same enabling as SetDocumentState, but never switches the view or touches tool
// windows.
void TDecoderResult_Form::EnableCommands(bool on) {
  m_pieces.commands->ApplyEnabling(m_presenter.EnableCommands(on));
  m_pieces.nodeCommands->UpdateNodeCommands();
}

void TDecoderResult_Form::RunCommand(ResultCommand command) {
  // A closing window runs no command. The Frame below marks this handler as running, so a close
  // that arrives meanwhile only hides the window and stops the work; the close steps run once this
  // frame has ended.
  if (m_presenter.Closing()) return;
  const Frame frame(*this);
  switch (command) {
    case ResultCommand::Exit:
      ExitClicked();
      return;
    case ResultCommand::Toolbar:
      // Toolbar and FilterBar do not toggle anything themselves: they show or hide their part to
      // match the checked state of their menu entry.
      m_pieces.commands->ShowToolbar(m_pieces.commands->MenuEntry(command)->isChecked());
      return;
    case ResultCommand::FilterBar:
      m_pieces.filters->FilterButtons()->setVisible(m_pieces.commands->MenuEntry(command)->isChecked());
      return;
    case ResultCommand::TreeView:
      m_pieces.views->ShowTreeView();
      return;
    case ResultCommand::XmlText:
      m_pieces.views->ShowXmlText();
      return;
    case ResultCommand::WebDisplay:
      m_pieces.views->ShowWebDisplay();
      return;
    case ResultCommand::Save:
      m_pieces.views->SaveResult();
      return;
    case ResultCommand::CopyHex:
    case ResultCommand::CopyBase64:
    case ResultCommand::CopyPem:
      m_pieces.nodeCommands->CopyNode(command);
      return;
    case ResultCommand::SaveNode:
      m_pieces.nodeCommands->SaveNodeAs();
      return;
    case ResultCommand::ExpandAll:
      // Expand All is the loading part's, not the navigation part's, so it can run as a long,
      // stoppable task like a load.
      m_pieces.loading->ExpandAll();
      return;
    case ResultCommand::CollapseAll:
      m_pieces.navigation->CollapseAll();
      return;
    case ResultCommand::ExpandNode:
      m_pieces.navigation->ExpandMessage();
      return;
    case ResultCommand::CollapseNode:
      m_pieces.navigation->CollapseMessage();
      return;
    case ResultCommand::PreviousMessage:
      // Previous and Next Message walk between messages; Previous and Next Node walk between nodes
      // of the focused node's kind.
      m_pieces.navigation->StepMessage(result::WalkDirection::Backward);
      return;
    case ResultCommand::NextMessage:
      m_pieces.navigation->StepMessage(result::WalkDirection::Forward);
      return;
    case ResultCommand::PreviousNode:
      m_pieces.navigation->StepSameKind(result::WalkDirection::Backward);
      return;
    case ResultCommand::NextNode:
      m_pieces.navigation->StepSameKind(result::WalkDirection::Forward);
      return;
    case ResultCommand::GoToMessage:
      m_pieces.dialogs->OpenGoTo();
      return;
    case ResultCommand::GoToMark:
      m_pieces.navigation->NextMark();
      return;
    case ResultCommand::ClearMark:
      m_pieces.navigation->ClearMarks();
      // Marks are painted in the tree rows, so the viewport is repainted or cleared marks would
      // stay on screen.
      m_tree->viewport()->update();
      return;
    case ResultCommand::Search:
      m_pieces.dialogs->OpenSearch();
      return;
    case ResultCommand::FilterDefinition:
      m_pieces.filters->EditFilters();
      return;
    case ResultCommand::Statistic:
      m_pieces.info->ShowStatistics();
      return;
    case ResultCommand::Settings:
      m_pieces.info->ShowSettings();
      return;
    case ResultCommand::ShowDecoder:
      m_pieces.nodeCommands->ShowDecoderClient();
      return;
    case ResultCommand::Help:
      m_pieces.info->ShowHelp();
      return;
    case ResultCommand::About:
      m_pieces.info->ShowAbout();
      return;
    case ResultCommand::InputData:
      // The three tool-window commands share one handler and differ only in the tool kind passed.
      m_pieces.tools->RunToolCommand(viewlogic::ToolKind::InputData);
      return;
    case ResultCommand::AddInfo:
      m_pieces.tools->RunToolCommand(viewlogic::ToolKind::AddInfo);
      return;
    case ResultCommand::Value:
      m_pieces.tools->RunToolCommand(viewlogic::ToolKind::Value);
      return;
    default:
      // Open keeps its place and enabling in the window but runs no action here.
      return;
  }
}

}  // namespace ui
