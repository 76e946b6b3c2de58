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

void TDecoderResult_Form::SetDocumentState(bool on) {
  const std::vector<ControlEnabling> steps = m_presenter.SetDocumentState(on);
  m_parts.commands->ApplyEnabling(steps);
  m_parts.nodeCommands->UpdateNodeCommands();
  if (!on) {
    // Without a document only the tree view has anything to show.
    m_parts.views->ShowTreeView();
    m_parts.tools->CloseToolWindowsForNoDocument();
  }
}

void TDecoderResult_Form::EnableCommands(bool on) {
  m_parts.commands->ApplyEnabling(m_presenter.EnableCommands(on));
  m_parts.nodeCommands->UpdateNodeCommands();
}

void TDecoderResult_Form::RunCommand(ResultCommand command) {
  if (m_presenter.Closing()) return;
  const Frame frame(*this);
  switch (command) {
    case ResultCommand::Exit:
      ExitClicked();
      return;
    case ResultCommand::Toolbar:
      m_parts.commands->ShowToolbar(m_parts.commands->MenuEntry(command)->isChecked());
      return;
    case ResultCommand::FilterBar:
      m_parts.filters->FilterButtons()->setVisible(m_parts.commands->MenuEntry(command)->isChecked());
      return;
    case ResultCommand::TreeView:
      m_parts.views->ShowTreeView();
      return;
    case ResultCommand::XmlText:
      m_parts.views->ShowXmlText();
      return;
    case ResultCommand::WebDisplay:
      m_parts.views->ShowWebDisplay();
      return;
    case ResultCommand::Save:
      m_parts.views->SaveResult();
      return;
    case ResultCommand::CopyHex:
    case ResultCommand::CopyBase64:
    case ResultCommand::CopyPem:
      m_parts.nodeCommands->CopyNode(command);
      return;
    case ResultCommand::SaveNode:
      m_parts.nodeCommands->SaveNodeAs();
      return;
    case ResultCommand::ExpandAll:
      m_parts.loading->ExpandAll();
      return;
    case ResultCommand::CollapseAll:
      m_parts.navigation->CollapseAll();
      return;
    case ResultCommand::ExpandNode:
      m_parts.navigation->ExpandMessage();
      return;
    case ResultCommand::CollapseNode:
      m_parts.navigation->CollapseMessage();
      return;
    case ResultCommand::PreviousMessage:
      m_parts.navigation->StepMessage(result::WalkDirection::Backward);
      return;
    case ResultCommand::NextMessage:
      m_parts.navigation->StepMessage(result::WalkDirection::Forward);
      return;
    case ResultCommand::PreviousNode:
      m_parts.navigation->StepSameKind(result::WalkDirection::Backward);
      return;
    case ResultCommand::NextNode:
      m_parts.navigation->StepSameKind(result::WalkDirection::Forward);
      return;
    case ResultCommand::GoToMessage:
      m_parts.dialogs->OpenGoTo();
      return;
    case ResultCommand::GoToMark:
      m_parts.navigation->NextMark();
      return;
    case ResultCommand::ClearMark:
      m_parts.navigation->ClearMarks();
      m_tree->viewport()->update();
      return;
    case ResultCommand::Search:
      m_parts.dialogs->OpenSearch();
      return;
    case ResultCommand::FilterDefinition:
      m_parts.filters->EditFilters();
      return;
    case ResultCommand::Statistic:
      m_parts.info->ShowStatistics();
      return;
    case ResultCommand::Settings:
      m_parts.info->ShowSettings();
      return;
    case ResultCommand::ShowDecoder:
      m_parts.nodeCommands->ShowDecoderClient();
      return;
    case ResultCommand::Help:
      m_parts.info->ShowHelp();
      return;
    case ResultCommand::About:
      m_parts.info->ShowAbout();
      return;
    case ResultCommand::InputData:
      m_parts.tools->RunToolCommand(viewlogic::ToolKind::InputData);
      return;
    case ResultCommand::AddInfo:
      m_parts.tools->RunToolCommand(viewlogic::ToolKind::AddInfo);
      return;
    case ResultCommand::Value:
      m_parts.tools->RunToolCommand(viewlogic::ToolKind::Value);
      return;
    default:
      // Open keeps its place and enabling in the window but runs no action here.
      return;
  }
}

}  // namespace ui
