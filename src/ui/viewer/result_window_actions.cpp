// The result window's toolbar, menus and the enabling of their controls.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include "ui/controls/tool_button.h"
#include "ui/viewer/filter_button_bar.h"
#include "ui/viewer/result_window.h"
#include "ui/viewer/result_window_scopes.h"

namespace ui {

using viewlogic::CommandInfo;
using viewlogic::CommandSlot;
using viewlogic::kMenuOrder;
using viewlogic::kToolbarOrder;
using viewlogic::MenuLayout;
using viewlogic::ResultCommandInfo;
namespace {

constexpr int kToolBarHeight = 31;
constexpr int kHiddenToolBarHeight = 1;

const QString kBorderedStyle = QStringLiteral("QToolBar#MainToolBar { border: 1px solid #a0a0a0; }");
const QString kBorderlessStyle = QStringLiteral("QToolBar#MainToolBar { border: none; }");

}  // namespace

void TDecoderResult_Form::BuildCommands() {
  BuildToolBar();
  BuildMenus();
}

void TDecoderResult_Form::BuildToolBar() {
  m_toolBar = new QToolBar(this);
  m_toolBar->setObjectName(QStringLiteral("MainToolBar"));
  m_toolBar->setMovable(false);
  m_toolBar->setFloatable(false);
  m_toolBar->toggleViewAction()->setEnabled(false);
  m_toolBar->setIconSize(QSize(16, 16));
  addToolBar(Qt::TopToolBarArea, m_toolBar);
  for (const CommandSlot& slot : kToolbarOrder) {
    if (slot.separator) {
      m_toolBar->addSeparator();
      continue;
    }
    const ResultCommandInfo& commandInfo = CommandInfo(slot.command);
    QToolButton* button = MakeToolButton(m_toolBar, commandInfo.buttonName, QString::fromLatin1(commandInfo.hint),
                                         ToolIcon(commandInfo.icon), commandInfo.checkable);
    button->setFocusPolicy(Qt::NoFocus);
    button->setChecked(commandInfo.checkedAtStart);
    m_toolBar->addWidget(button);
    m_buttons[Index(slot.command)] = button;
    const ResultCommand command = slot.command;
    connect(button, &QToolButton::clicked, this, [this, command] { RunCommand(command); });
  }
  ShowToolbar(true);
  // "Show ASN.1 Decoder" is set at creation, as a button hint and an entry caption.
  Button(ResultCommand::ShowDecoder)->setToolTip(QStringLiteral("Show ASN.1 Decoder"));
}

void TDecoderResult_Form::BuildMenus() {
  std::size_t menuIndex = 0;
  for (const MenuLayout& layout : kMenuOrder) {
    QMenu* menu = menuBar()->addMenu(QString::fromLatin1(layout.title));
    menu->setObjectName(QStringLiteral("Menu%1").arg(QString::fromLatin1(layout.title)));
    m_menus[menuIndex++] = menu;
    for (std::size_t i = 0; i < layout.count; ++i) {
      const CommandSlot& slot = layout.entries[i];
      if (slot.separator) {
        menu->addSeparator();
        continue;
      }
      const ResultCommandInfo& commandInfo = CommandInfo(slot.command);
      QAction* entry = menu->addAction(QString::fromUtf8(commandInfo.caption));
      entry->setObjectName(QString::fromLatin1(commandInfo.menuName));
      entry->setCheckable(commandInfo.checkable);
      entry->setChecked(commandInfo.checkedAtStart);
      if (commandInfo.key) entry->setShortcut(QKeySequence(QString::fromLatin1(commandInfo.key)));
      m_menuEntries[Index(slot.command)] = entry;
      const ResultCommand command = slot.command;
      connect(entry, &QAction::triggered, this, [this, command] { MenuEntryTriggered(command); });
    }
  }
  MenuEntry(ResultCommand::ShowDecoder)->setText(QStringLiteral("Show ASN.1 Decoder"));
}

void TDecoderResult_Form::MenuEntryTriggered(ResultCommand command) {
  // A toggle entry with a button hands its new check state to the button first.
  QToolButton* button = Button(command);
  QAction* entry = MenuEntry(command);
  if (button && entry->isCheckable()) button->setChecked(entry->isChecked());
  RunCommand(command);
}

void TDecoderResult_Form::ApplyEnabling(const std::vector<ControlEnabling>& steps) {
  for (const ControlEnabling& step : steps) {
    if (step.surface == CommandSurface::Button) {
      if (QToolButton* button = Button(step.command)) button->setEnabled(step.enabled);
    } else if (QAction* entry = MenuEntry(step.command)) {
      entry->setEnabled(step.enabled);
    }
  }
}

void TDecoderResult_Form::SetDocumentState(bool on) {
  const std::vector<ControlEnabling> steps = m_presenter.SetDocumentState(on);
  ApplyEnabling(steps);
  UpdateNodeCommands();
  if (!on) {
    // Without a document only the tree view has anything to show.
    ShowTreeView();
    CloseToolWindowsForNoDocument();
  }
}

void TDecoderResult_Form::EnableCommands(bool on) {
  ApplyEnabling(m_presenter.EnableCommands(on));
  UpdateNodeCommands();
}

void TDecoderResult_Form::ShowToolbar(bool shown) {
  m_toolBar->setFixedHeight(shown ? kToolBarHeight : kHiddenToolBarHeight);
  m_toolBar->setStyleSheet(shown ? kBorderedStyle : kBorderlessStyle);
}

void TDecoderResult_Form::RunCommand(ResultCommand command) {
  if (m_presenter.Closing()) return;
  const Frame frame(*this);
  switch (command) {
    case ResultCommand::Exit:
      ExitClicked();
      return;
    case ResultCommand::Toolbar:
      ShowToolbar(MenuEntry(command)->isChecked());
      return;
    case ResultCommand::FilterBar:
      m_filterBar->setVisible(MenuEntry(command)->isChecked());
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
      CopyNode(command);
      return;
    case ResultCommand::SaveNode:
      SaveNodeAs();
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
      OpenGoTo();
      return;
    case ResultCommand::GoToMark:
      NextMark();
      return;
    case ResultCommand::ClearMark:
      ClearMarks();
      m_tree->viewport()->update();
      return;
    case ResultCommand::Search:
      OpenSearch();
      return;
    case ResultCommand::FilterDefinition:
      EditFilters();
      return;
    case ResultCommand::Statistic:
      ShowStatistics();
      return;
    case ResultCommand::Settings:
      ShowSettings();
      return;
    case ResultCommand::ShowDecoder:
      ShowDecoderClient();
      return;
    case ResultCommand::Help:
      ShowHelp();
      return;
    case ResultCommand::About:
      ShowAbout();
      return;
    case ResultCommand::InputData:
      RunToolCommand(viewlogic::ToolKind::InputData);
      return;
    case ResultCommand::AddInfo:
      RunToolCommand(viewlogic::ToolKind::AddInfo);
      return;
    case ResultCommand::Value:
      RunToolCommand(viewlogic::ToolKind::Value);
      return;
    default:
      // Open keeps its place and enabling in the window but runs no action here.
      return;
  }
}

}  // namespace ui
