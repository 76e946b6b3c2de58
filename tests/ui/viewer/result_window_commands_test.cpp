// The result window's commands, enabling, closing and settings in window mode.
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <QToolBar>
#include <map>
#include "result/column_texts.h"
#include "result_window_fixture.h"
#include "ui/viewer/filter_button_bar.h"
#include "ui/viewer/result_tree_delegate.h"
#include "ui/viewer/result_tree_model.h"
#include "viewlogic/result/result_command_rules.h"

namespace uitest {
namespace {

using ui::ResultCommand;

bool ButtonEnabled(ui::TDecoderResult_Form& window, const char* name) {
  auto* button = window.findChild<QToolButton*>(name);
  EXPECT_NE(button, nullptr) << name;
  return button && button->isEnabled();
}

bool EntryEnabled(ui::TDecoderResult_Form& window, const char* name) {
  auto* entry = window.findChild<QAction*>(name);
  EXPECT_NE(entry, nullptr) << name;
  return entry && entry->isEnabled();
}

TEST_F(ResultWindowTest, MenusInTheirOrderWithCaptionsAndKeys) {
  ui::TDecoderResult_Form& window = Create(WriteDocument(ManyMessagesDocument(2)));
  const std::vector<std::pair<QString, QStringList>> expected{
      {"File", {"Open", "Save", "Exit"}},
      {"Display",
       {"Tree View", "Web-Display", "XML Text", "-", "Toolbar", "Filter", "-", "Expand All", "Collapse All",
        "Expand Node", "Collapse Node"}},
      {"Tools",
       {"Input Data", "AddInfo", "Value", "-", "Search", "Go To Mark", "Go To Node", "Filter Definition", "-",
        "Clear Mark", "-", "Show ASN.1 Decoder", "Statistic", "Settings"}},
      {"Help", {"Index", "-", "About"}},
  };
  const QList<QAction*> menus = window.menuBar()->actions();
  ASSERT_EQ(menus.size(), static_cast<qsizetype>(expected.size()));
  for (std::size_t m = 0; m < expected.size(); ++m) {
    EXPECT_EQ(menus[static_cast<qsizetype>(m)]->text(), expected[m].first);
    QStringList entries;
    for (QAction* entry : menus[static_cast<qsizetype>(m)]->menu()->actions())
      entries << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    EXPECT_EQ(entries, expected[m].second);
  }
  const std::vector<std::pair<const char*, const char*>> keys{
      {"pmiExpNode", "F3"}, {"pmiCollNode", "F4"}, {"pmiExpandTree", "F5"}, {"pmiCollapseTree", "F6"}};
  for (const auto& [name, key] : keys) EXPECT_EQ(window.findChild<QAction*>(name)->shortcut(), QKeySequence(key));
  EXPECT_TRUE(window.findChild<QAction*>("pmiTreeView")->isChecked());
  EXPECT_TRUE(window.findChild<QAction*>("pmiToolbar")->isChecked());
  EXPECT_FALSE(window.findChild<QAction*>("pmFilterButton")->isChecked());
  EXPECT_EQ(window.findChild<QToolButton*>("KAV_TB")->toolTip(), "Show ASN.1 Decoder");
  EXPECT_EQ(window.findChild<QToolButton*>("GoNumber_TB")->toolTip(), "Goto Message");
  EXPECT_FALSE(window.FilterButtons()->isVisible());
}

TEST_F(ResultWindowTest, EnablingFollowsDocumentAndMessageCount) {
  {
    ui::TDecoderResult_Form& window = Create(WriteDocument(ManyMessagesDocument(2)));
    // Before a document: the document commands are off, AddInfo from creation on.
    for (const char* name : {"Expand_TB", "Search_TB", "XML_TB", "AddInfo_TB", "Filter_TB"})
      EXPECT_FALSE(ButtonEnabled(window, name)) << name;
    for (const char* name : {"PrvMes_TB", "NxtMsg_TB", "Back_TB", "Fore_TB"})
      EXPECT_TRUE(ButtonEnabled(window, name)) << name;
    window.CloseResultForm();
    delete m_window.data();
  }
  struct Row {
    int messages;
    bool severalMessageCommands;
  };
  for (const Row& row : std::vector<Row>{{1, false}, {2, true}}) {
    SCOPED_TRACE(row.messages);
    ui::TDecoderResult_Form& window = Open(ManyMessagesDocument(row.messages));
    ASSERT_TRUE(window.Loaded());
    EXPECT_EQ(ButtonEnabled(window, "Filter_TB"), row.severalMessageCommands);
    EXPECT_EQ(EntryEnabled(window, "pmiFilter"), row.severalMessageCommands);
    EXPECT_EQ(ButtonEnabled(window, "GoNumber_TB"), row.severalMessageCommands);
    EXPECT_EQ(EntryEnabled(window, "pmiGoToMsg"), row.severalMessageCommands);
    for (const char* name :
         {"PrvMes_TB", "NxtMsg_TB", "Back_TB", "Fore_TB", "Expand_TB", "XML_TB", "Input_TB", "Statistic_TB"})
      EXPECT_TRUE(ButtonEnabled(window, name)) << name;
    // No marks set.
    EXPECT_FALSE(ButtonEnabled(window, "GoMark_TB"));
    EXPECT_FALSE(EntryEnabled(window, "pmiClearMark"));
    EXPECT_FALSE(ButtonEnabled(window, "AddInfo_TB"));
    window.CloseResultForm();
    delete m_window.data();
  }
}

TEST_F(ResultWindowTest, CloseBoxAsksTheMainWindow) {
  ui::TDecoderResult_Form& window = Open(ManyMessagesDocument(2), 6);
  window.close();
  QTest::qWait(50);
  ASSERT_TRUE(m_window);
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.Closing());
  ASSERT_EQ(m_host.shellMessages.size(), 1u);
  EXPECT_EQ(m_host.shellMessages[0].message, 0xA401u);
  EXPECT_EQ(m_host.shellMessages[0].wParam, 177u);
  EXPECT_EQ(m_host.shellMessages[0].lParam, 6);
  EXPECT_TRUE(m_host.releasedSlots.empty());
}

TEST_F(ResultWindowTest, ExitClosesTheWindowAndEmptiesItsSlot) {
  struct Row {
    platform::InputMode mode;
    std::vector<int> released;
  };
  for (const Row& row : std::vector<Row>{{platform::InputMode::Asn1, {3}}, {platform::InputMode::Info, {}}}) {
    m_host.releasedSlots.clear();
    Open(ManyMessagesDocument(2), 3, row.mode);
    ASSERT_TRUE(m_window && m_window->Loaded());
    m_window->MenuEntry(ResultCommand::Exit)->trigger();
    EXPECT_TRUE(WaitUntilClosed());
    EXPECT_EQ(m_host.releasedSlots, row.released);
    EXPECT_TRUE(m_host.shellMessages.empty());
  }
}

TEST_F(ResultWindowTest, SettingsInWindowModeCancelAndOk) {
  platform::ShellSettings dialogSettings;
  ui::TMainSetting_Form dialog(dialogSettings);
  m_host.settingsDialog = &dialog;
  ui::TDecoderResult_Form& window = Open(ManyMessagesDocument(2));
  ASSERT_TRUE(window.Loaded());
  const int description = static_cast<int>(result::Column::Description);
  EXPECT_FALSE(window.Tree()->isColumnHidden(description));

  // Cancel: the window's own values are applied again all the same.
  window.DisplaySettings().description = false;
  QTimer::singleShot(0, &dialog, [&] {
    EXPECT_TRUE(dialog.EditsResultWindow());
    dialog.CancelClicked();
  });
  window.RunCommand(ResultCommand::Settings);
  EXPECT_TRUE(window.Tree()->isColumnHidden(description));
  EXPECT_FALSE(dialog.EditsResultWindow());
  EXPECT_EQ(window.Tree()->font().pointSize(), 10);

  // OK with Small Font: the window's copy changes, the shell's does not.
  QTimer::singleShot(0, &dialog, [&] {
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
      if (box->text() == "Small Font") box->setChecked(true);
    dialog.OkClicked();
  });
  window.RunCommand(ResultCommand::Settings);
  EXPECT_TRUE(window.DisplaySettings().smallFont);
  EXPECT_EQ(window.Tree()->font().pointSize(), 8);
  EXPECT_EQ(static_cast<ui::ResultTreeDelegate*>(window.Tree()->itemDelegate())->RowHeight(), 14);
  EXPECT_FALSE(m_shell.smallFont);
  EXPECT_FALSE(dialogSettings.smallFont);
  m_host.settingsDialog = nullptr;
}

TEST_F(ResultWindowTest, ShowAsn1DecoderHandsOverTheFocusedValue) {
  Open(
      "<?xml version=\"1.0\"?><ASN1_BER_DECODER><SEQUENCE pos=\"0.0\" lenpos=\"1\" datpos=\"2\" datlen=\"4\">"
      "<INTEGER pos=\"2.0\" lenpos=\"3\" datpos=\"4\" datlen=\"2\">0A1B</INTEGER></SEQUENCE></ASN1_BER_DECODER>");
  ASSERT_TRUE(m_window && m_window->Loaded());
  m_window->Button(ResultCommand::ShowDecoder)->click();
  m_window->Tree()->setCurrentIndex(m_window->Model()->IndexFromNode(Find("INTEGER")));
  m_window->Button(ResultCommand::ShowDecoder)->click();
  m_window->Tree()->setCurrentIndex(m_window->Model()->IndexFromNode(Find("SEQUENCE")));
  m_window->Button(ResultCommand::ShowDecoder)->click();
  ASSERT_EQ(m_host.asn1Values.size(), 3u);
  EXPECT_FALSE(m_host.asn1Values[0].hasNode);
  EXPECT_EQ(m_host.asn1Values[0].valueText, "");
  EXPECT_TRUE(m_host.asn1Values[1].hasNode);
  EXPECT_EQ(m_host.asn1Values[1].valueText, "0A1B");
  EXPECT_EQ(m_host.asn1Values[2].valueText, " ");
}

TEST_F(ResultWindowTest, ToolbarToggleAndRollUp) {
  ui::TDecoderResult_Form& window = Open(ManyMessagesDocument(2));
  ASSERT_TRUE(window.Loaded());
  QAction* toolbar = window.MenuEntry(ResultCommand::Toolbar);
  toolbar->trigger();
  EXPECT_EQ(window.MainToolBar()->height(), 1);
  toolbar->trigger();
  EXPECT_EQ(window.MainToolBar()->height(), 31);

  const int height = window.height();
  window.ToggleRollUp();
  EXPECT_TRUE(window.RolledUp());
  for (QAction* menu : window.menuBar()->actions()) EXPECT_FALSE(menu->isVisible());
  EXPECT_LT(window.height(), height);
  window.ToggleRollUp();
  EXPECT_EQ(window.height(), height);
  for (QAction* menu : window.menuBar()->actions()) EXPECT_TRUE(menu->isVisible());
}

TEST_F(ResultWindowTest, ToolWindowEntryMovesItsButton) {
  ui::TDecoderResult_Form& window = Open(ManyMessagesDocument(2));
  ASSERT_TRUE(window.Loaded());
  // Input Data needs input bytes: the tool window tests cover it.
  QAction* entry = window.MenuEntry(ResultCommand::Value);
  for (bool checked : {true, false}) {
    entry->trigger();
    EXPECT_EQ(entry->isChecked(), checked);
    EXPECT_EQ(window.Button(ResultCommand::Value)->isChecked(), checked);
  }
}

}  // namespace
}  // namespace uitest
