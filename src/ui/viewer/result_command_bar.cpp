/*
 * Builds a result window's tool bar and menu bar from the command tables and sends every click to
 * the `run` callback. Buttons and entries are stored in arrays indexed by command value, and
 * Button and MenuEntry read them there. A command that has no place in a table leaves a null slot,
 * which those lookups return. The tool bar is built before the menus, and each part fixes the
 * decoder command's text after its loop. Menu toggles first pass their check state to the matching
 * button. ApplyEnabling, ShowToolbar, ShowCommand and ShowBars change the built controls later.
 */
#include "ui/viewer/result_command_bar.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "ui/controls/tool_button.h"

namespace ui {

using viewlogic::CommandInfo;
using viewlogic::CommandSlot;
using viewlogic::CommandSurface;
using viewlogic::ControlEnabling;
using viewlogic::kMenuOrder;
using viewlogic::kToolbarOrder;
using viewlogic::MenuLayout;
using viewlogic::ResultCommand;
using viewlogic::ResultCommandInfo;
namespace {

// ShowToolbar never hides the bar: a "hidden" bar is squeezed to a 1 pixel line.
constexpr int kToolBarHeight = 31;
constexpr int kHiddenToolBarHeight = 1;

// Both rules select by object name, so they reach only the bar named at creation.
const QString kBorderedStyle = QStringLiteral("QToolBar#MainToolBar { border: 1px solid #a0a0a0; }");
const QString kBorderlessStyle = QStringLiteral("QToolBar#MainToolBar { border: none; }");

}  // namespace

ResultCommandBar::ResultCommandBar(QMainWindow& window, std::function<void(ResultCommand)> run)
    : m_run(std::move(run)) {
  BuildToolBar(window);
  BuildMenus(window);
}

void ResultCommandBar::BuildToolBar(QMainWindow& window) {
  m_toolBar = new QToolBar(&window);
  m_toolBar->setObjectName(QStringLiteral("MainToolBar"));
  // The bar cannot be moved, floated or hidden through its own toggle action; only this class
  // shows and hides it.
  m_toolBar->setMovable(false);
  m_toolBar->setFloatable(false);
  m_toolBar->toggleViewAction()->setEnabled(false);
  m_toolBar->setIconSize(QSize(16, 16));
  window.addToolBar(Qt::TopToolBarArea, m_toolBar);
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
    // Command value is the slot, so Button(command) finds the button; commands left out of the
    // table stay null.
    m_buttons[Index(slot.command)] = button;
    const ResultCommand command = slot.command;
    // Buttons run their command directly; the window is the connection's context.
    QObject::connect(button, &QToolButton::clicked, &window, [this, command] { m_run(command); });
  }
  // Bars start shown, with full height and border.
  ShowToolbar(true);
  // "Show ASN.1 Decoder" is set at creation, as a button hint and an entry caption.
  Button(ResultCommand::ShowDecoder)->setToolTip(QStringLiteral("Show ASN.1 Decoder"));
}

void ResultCommandBar::BuildMenus(QMainWindow& window) {
  std::size_t menuIndex = 0;
  for (const MenuLayout& layout : kMenuOrder) {
    QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(layout.title));
    // Object name is "Menu" followed by the title, e.g. "View" gives "MenuView".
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
      // A shortcut is set only for commands whose key is not null.
      if (commandInfo.key) entry->setShortcut(QKeySequence(QString::fromLatin1(commandInfo.key)));
      m_menuEntries[Index(slot.command)] = entry;
      const ResultCommand command = slot.command;
      // Entries go through MenuEntryTriggered, not straight to `run`, so toggles reach the button
      // first.
      QObject::connect(entry, &QAction::triggered, &window, [this, command] { MenuEntryTriggered(command); });
    }
  }
  // The table caption is replaced for this one command, as its tool tip is above.
  MenuEntry(ResultCommand::ShowDecoder)->setText(QStringLiteral("Show ASN.1 Decoder"));
}

// The entry is dereferenced, so the command must have a menu entry; a button may be missing.
void ResultCommandBar::MenuEntryTriggered(ResultCommand command) {
  // A toggle entry with a button hands its new check state to the button first.
  QToolButton* button = Button(command);
  QAction* entry = MenuEntry(command);
  // Ticking the entry checks the button before the command runs, so the command sees both in the
  // same state.
  if (button && entry->isCheckable()) button->setChecked(entry->isChecked());
  m_run(command);
}

// Each step names one surface; a step for a control the command does not have is skipped.
void ResultCommandBar::ApplyEnabling(const std::vector<ControlEnabling>& steps) {
  for (const ControlEnabling& step : steps) {
    if (step.surface == CommandSurface::Button) {
      if (QToolButton* button = Button(step.command)) button->setEnabled(step.enabled);
    } else if (QAction* entry = MenuEntry(step.command)) {
      entry->setEnabled(step.enabled);
    }
  }
}

void ResultCommandBar::ShowToolbar(bool shown) {
  m_toolBar->setFixedHeight(shown ? kToolBarHeight : kHiddenToolBarHeight);
  m_toolBar->setStyleSheet(shown ? kBorderedStyle : kBorderlessStyle);
}

// Expects the command to have a menu entry, as it is dereferenced without a check.
void ResultCommandBar::ShowCommand(ResultCommand command, bool shown) {
  // A button on a tool bar shows and hides through the action the tool bar holds for it.
  for (QAction* action : m_toolBar->actions())
    if (m_toolBar->widgetForAction(action) == Button(command)) action->setVisible(shown);
  MenuEntry(command)->setVisible(shown);
}

// Unlike ShowToolbar, this hides the tool bar entirely, and each menu through its menu action.
void ResultCommandBar::ShowBars(bool shown) {
  for (QMenu* menu : m_menus) menu->menuAction()->setVisible(shown);
  m_toolBar->setVisible(shown);
}

}  // namespace ui
