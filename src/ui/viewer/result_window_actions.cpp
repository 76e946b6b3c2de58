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
#include "ui/viewer/result_node_commands.h"
#include "ui/viewer/result_tool_windows.h"
#include "ui/viewer/result_window.h"
#include "ui/viewer/result_window_scopes.h"

namespace ui {

void TDecoderResult_Form::SetDocumentState(bool on) {
  const std::vector<ControlEnabling> steps = m_presenter.SetDocumentState(on);
  m_commands->ApplyEnabling(steps);
  m_nodeCommands->UpdateNodeCommands();
  if (!on) {
    // Without a document only the tree view has anything to show.
    ShowTreeView();
    m_tools->CloseToolWindowsForNoDocument();
  }
}

void TDecoderResult_Form::EnableCommands(bool on) {
  m_commands->ApplyEnabling(m_presenter.EnableCommands(on));
  m_nodeCommands->UpdateNodeCommands();
}

void TDecoderResult_Form::RunCommand(ResultCommand command) {
  if (m_presenter.Closing()) return;
  const Frame frame(*this);
  switch (command) {
    case ResultCommand::Exit:
      ExitClicked();
      return;
    case ResultCommand::Toolbar:
      m_commands->ShowToolbar(m_commands->MenuEntry(command)->isChecked());
      return;
    case ResultCommand::FilterBar:
      m_filters->FilterButtons()->setVisible(m_commands->MenuEntry(command)->isChecked());
      return;
    case ResultCommand::TreeView:
      ShowTreeView();
      return;
    case ResultCommand::XmlText:
      ShowXmlText();
      return;
    case ResultCommand::WebDisplay:
      ShowWebDisplay();
      return;
    case ResultCommand::Save:
      SaveResult();
      return;
    case ResultCommand::CopyHex:
    case ResultCommand::CopyBase64:
    case ResultCommand::CopyPem:
      m_nodeCommands->CopyNode(command);
      return;
    case ResultCommand::SaveNode:
      m_nodeCommands->SaveNodeAs();
      return;
    case ResultCommand::ExpandAll:
      ExpandAll();
      return;
    case ResultCommand::CollapseAll:
      CollapseAll();
      return;
    case ResultCommand::ExpandNode:
      ExpandMessage();
      return;
    case ResultCommand::CollapseNode:
      CollapseMessage();
      return;
    case ResultCommand::PreviousMessage:
      StepMessage(result::WalkDirection::Backward);
      return;
    case ResultCommand::NextMessage:
      StepMessage(result::WalkDirection::Forward);
      return;
    case ResultCommand::PreviousNode:
      StepSameKind(result::WalkDirection::Backward);
      return;
    case ResultCommand::NextNode:
      StepSameKind(result::WalkDirection::Forward);
      return;
    case ResultCommand::GoToMessage:
      m_dialogs->OpenGoTo();
      return;
    case ResultCommand::GoToMark:
      NextMark();
      return;
    case ResultCommand::ClearMark:
      ClearMarks();
      m_tree->viewport()->update();
      return;
    case ResultCommand::Search:
      m_dialogs->OpenSearch();
      return;
    case ResultCommand::FilterDefinition:
      m_filters->EditFilters();
      return;
    case ResultCommand::Statistic:
      ShowStatistics();
      return;
    case ResultCommand::Settings:
      ShowSettings();
      return;
    case ResultCommand::ShowDecoder:
      m_nodeCommands->ShowDecoderClient();
      return;
    case ResultCommand::Help:
      ShowHelp();
      return;
    case ResultCommand::About:
      ShowAbout();
      return;
    case ResultCommand::InputData:
      m_tools->RunToolCommand(viewlogic::ToolKind::InputData);
      return;
    case ResultCommand::AddInfo:
      m_tools->RunToolCommand(viewlogic::ToolKind::AddInfo);
      return;
    case ResultCommand::Value:
      m_tools->RunToolCommand(viewlogic::ToolKind::Value);
      return;
    default:
      // Open keeps its place and enabling in the window but runs no action here.
      return;
  }
}

}  // namespace ui
