// The filter dialog over a stand-in window holding real filters with one additional
// column: every edit reaches the filter slots at once, the tabs and the definitions
// list follow, and Load, Save and Reset All work on real files in a temp folder with
// scripted answers.
#include "ui/viewer/filter_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "help_page.h"
#include "recording_services.h"
#include "result/filter_file.h"
#include "support/temp_folder.h"
#include "ui/services/help.h"

namespace {

using result::FilterLink;

// Index of the "Time" criterion. Param, Value and Description take indices 0 to 2, and the
// target's one additional column follows them.
constexpr int kFilterFormTimeColumn = 3;

// Holds real filters. Every widget ChooseLongName is asked over is recorded, and the scripted
// longName is returned. dialogActive and startTab expose what the form writes back.
class FilterFormTarget final : public ui::FilterDialogTarget {
 public:
  // One additional column, giving four criterion tabs in all.
  FilterFormTarget() { filters.SetColumnCriteria({"Time"}); }
  result::FilterSet& Filters() override { return filters; }
  std::string ChooseLongName(QWidget* over) override {
    chosenOver.push_back(over);
    return longName;
  }
  void SetDialogActive(bool on) override { dialogActive = on; }
  // Returned by reference, so the form can replace an out-of-range stored tab and the test can
  // read the value it wrote.
  int& FilterStartTab() override { return startTab; }

  result::FilterSet filters;
  std::string longName;
  std::vector<QWidget*> chosenOver;
  bool dialogActive = false;
  int startTab = 0;
};

// One letter per tab: M maroon, G green, N navy, ? anything else.
std::string FilterFormTabColours(const QTabBar* bar) {
  std::string letters;
  for (int i = 0; i < bar->count(); ++i) {
    const QColor colour = bar->tabTextColor(i);
    // Exact RGB values. In the step table, maroon marks a filter or criterion that has a pattern
    // (even when current), green marks the current one while it is empty, and navy marks every
    // other empty one.
    if (colour == QColor(128, 0, 0)) {
      letters += 'M';
    } else if (colour == QColor(0, 128, 0)) {
      letters += 'G';
    } else if (colour == QColor(0, 0, 128)) {
      letters += 'N';
    } else {
      letters += '?';
    }
  }
  return letters;
}

// Each row as "caption=pattern", "+" before it when checked, rows joined by " | ".
std::string FilterFormDefinitionRows(const QTreeWidget* list) {
  std::string rows;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = list->topLevelItem(i);
    if (!rows.empty()) rows += " | ";
    // A checked row means the criterion has a pattern; the check only displays this.
    if (item->checkState(0) == Qt::Checked) rows += '+';
    rows += item->text(0).toStdString() + '=' + item->text(1).toStdString();
  }
  return rows;
}

std::vector<std::string> FilterFormTabTexts(const QTabBar* bar) {
  std::vector<std::string> texts;
  for (int i = 0; i < bar->count(); ++i) texts.push_back(bar->tabText(i).toStdString());
  return texts;
}

// INI text with CRLF line ends and FilterDefs=4. Section Filter_0 holds a Param, a negated Value
// and Link=1. Section Filter_3 holds a Time pattern at criterion index 3. The load test expects
// Link=1 to read back as ParamAndValue, the combo's second entry.
const char* const kFilterFormFile =
    "[Main]\r\n"
    "FilterDefs=4\r\n"
    "[Filter_0]\r\n"
    "Caption_0=Param\r\nFilter_0=callingNumber\r\nNot_0=0\r\n"
    "Caption_1=Value\r\nFilter_1=0049\r\nNot_1=1\r\n"
    "Link=1\r\n"
    "[Filter_3]\r\n"
    "Caption_3=Time\r\nFilter_3=12:00\r\nNot_3=0\r\n";

class FilterFormTest : public ::testing::Test {
 protected:
  // The owner is shown at a fixed geometry, so placement can be checked against its centre.
  void SetUp() override {
    m_owner.setGeometry(100, 80, 900, 700);
    m_owner.show();
  }

  void TearDown() override { m_form.hide(); }

  // Prepare followed by show opens the dialog without modality. After it, the tests expect
  // dialogActive set, the stored tab applied and the first criterion tab selected.
  void Open() {
    m_form.Prepare();
    m_form.show();
  }

  // A real mouse click at the tab's centre, so the bar reacts as it would to a user and not to
  // setCurrentIndex.
  void ClickTab(QTabBar* bar, int index) { QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center()); }

  // A failing ASSERT_NE returns from this helper only, and the calling test goes on.
  void ClickRow(int row) {
    QTreeWidget* list = m_form.Definitions();
    QTreeWidgetItem* item = list->topLevelItem(row);
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
  }

  // Reads criterion k of filter slot n straight from the target's filters, bypassing the dialog.
  const result::Criterion& At(int n, int k) { return m_target.filters.Slot(n).criteria[static_cast<std::size_t>(k)]; }

  // The dialog reaches the latest shell context through the transitional locator.
  uitest::TestShell m_shell;
  uitest::RecordingMessages& m_messages = m_shell.messages;
  uitest::ScriptedFileDialogs& m_files = m_shell.fileDialogs;
  testsupport::TempFolder m_folder{"brevik_filter_form"};
  QWidget m_owner;
  FilterFormTarget m_target;
  ui::TFilter_Form m_form{&m_owner, m_target};
};

TEST_F(FilterFormTest, PartsCaptionAndPlacement) {
  EXPECT_EQ(m_form.windowTitle(), "Filter Definition");
  // Although built with an owner, the form has no parent widget: it is a separate tool window.
  EXPECT_EQ(m_form.parentWidget(), nullptr) << "an independent window";
  EXPECT_TRUE(m_form.windowFlags().testFlag(Qt::Tool));
  EXPECT_TRUE(m_form.windowFlags().testFlag(Qt::WindowCloseButtonHint));

  const struct {
    QToolButton* button;
    const char* name;
    const char* caption;
    bool hasIcon;
  } tools[] = {{m_form.LoadButton(), "Open_TB", "Load Filter", true},
               {m_form.SaveButton(), "Save_TB", "Save Filter", true},
               {m_form.LongNameButton(), "LongName_TB", "Parameter Longname", false},
               {m_form.ResetButton(), "Clear_TB", "Reset All", true}};
  for (const auto& tool : tools) {
    SCOPED_TRACE(tool.name);
    ASSERT_EQ(m_form.findChild<QToolButton*>(tool.name), tool.button);
    EXPECT_EQ(tool.button->text(), tool.caption);
    EXPECT_EQ(tool.button->toolTip(), tool.caption);
    EXPECT_EQ(!tool.button->icon().isNull(), tool.hasIcon);
  }
  EXPECT_EQ(m_form.findChild<QTabBar*>("Filter_TabControl"), m_form.FilterTabs());
  EXPECT_EQ(m_form.findChild<QTabBar*>("Add_TabControl"), m_form.CriterionTabs());
  EXPECT_EQ(m_form.findChild<QLineEdit*>("Filter_Edit"), m_form.PatternEdit());
  EXPECT_EQ(m_form.findChild<QCheckBox*>("notFilter_CB"), m_form.NotFilterBox());
  EXPECT_EQ(m_form.NotFilterBox()->text(), "Not Filter");
  EXPECT_EQ(m_form.findChild<QComboBox*>("Check_ComboBox"), m_form.LinkCombo());
  EXPECT_EQ(m_form.findChild<QTreeWidget*>("Definition_LB"), m_form.Definitions());
  EXPECT_EQ(m_form.OkButton()->text(), "OK");
  EXPECT_EQ(m_form.CancelButton()->text(), "Cancel");
  EXPECT_EQ(m_form.HelpButton()->text(), "Help");
  std::vector<std::string> links;
  for (int i = 0; i < m_form.LinkCombo()->count(); ++i) links.push_back(m_form.LinkCombo()->itemText(i).toStdString());
  EXPECT_EQ(links, (std::vector<std::string>{"Parameter or Value", "Parameter and Value", "Parameter = Value"}));
  EXPECT_EQ(FilterFormTabTexts(m_form.FilterTabs()),
            (std::vector<std::string>{"Filter 01", "Filter 02", "Filter 03", "Filter 04", "Filter 05", "Filter 06",
                                      "Filter 07", "Filter 08", "Filter 09", "Filter 10"}));

  Open();
  EXPECT_EQ(FilterFormTabTexts(m_form.CriterionTabs()),
            (std::vector<std::string>{"Param", "Value", "Description", "Time"}));
  // Every criterion tab is 80 pixels wide.
  for (int k = 0; k < m_form.CriterionTabs()->count(); ++k) EXPECT_EQ(m_form.CriterionTabs()->tabRect(k).width(), 80);
  // The tabs have their room in the laid-out dialog.
  EXPECT_TRUE(m_form.CriterionTabs()->isVisible());
  EXPECT_GE(m_form.CriterionTabs()->height(), m_form.CriterionTabs()->tabRect(0).height());
  EXPECT_GT(m_form.CriterionTabs()->tabRect(0).height(), 10);
  // The opened dialog is centred over the owner window.
  EXPECT_EQ(m_form.geometry().center(), m_owner.geometry().center());

  // A new document with other additional columns.
  m_target.filters.SetColumnCriteria({"Caller", "Cell"});
  // After the column criteria change, CriteriaChanged rebuilds both the criterion tabs and the
  // definition rows; "Time" gives way to "Caller" and "Cell".
  m_form.CriteriaChanged();
  EXPECT_EQ(FilterFormTabTexts(m_form.CriterionTabs()),
            (std::vector<std::string>{"Param", "Value", "Description", "Caller", "Cell"}));
  EXPECT_EQ(FilterFormDefinitionRows(m_form.Definitions()), "Parameter= | Value= | Description= | Caller= | Cell=");
}

// Stored tabs 10 and -1 fall outside 0 to 9, so the form shows filter 0 and writes 0 back to
// startTab. Each way of closing (OK, Cancel, close and Escape) must clear dialogActive.
TEST_F(FilterFormTest, StartTabDialogActiveAndTheWaysToClose) {
  const struct {
    const char* note;
    int stored;
    int shown;
    std::function<void(ui::TFilter_Form&)> close;
  } rows[] = {
      {"a stored tab", 6, 6, [](ui::TFilter_Form& f) { f.OkButton()->click(); }},
      {"the last tab", 9, 9, [](ui::TFilter_Form& f) { f.CancelButton()->click(); }},
      {"past the last tab", 10, 0, [](ui::TFilter_Form& f) { f.close(); }},
      {"below the first tab", -1, 0, [](ui::TFilter_Form& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.note);
    m_target.startTab = row.stored;
    Open();
    EXPECT_TRUE(m_target.dialogActive);
    EXPECT_EQ(m_target.startTab, row.shown);
    EXPECT_EQ(m_form.FilterTabs()->currentIndex(), row.shown);
    EXPECT_EQ(m_form.CriterionTabs()->currentIndex(), 0);
    EXPECT_TRUE(m_form.LongNameButton()->isEnabled());
    // The next show starts on the first criterion again.
    ClickTab(m_form.CriterionTabs(), 2);
    row.close(m_form);
    EXPECT_FALSE(m_form.isVisible());
    EXPECT_FALSE(m_target.dialogActive);
  }
  // Edits stay in the filters whichever way the dialog closes.
  Open();
  // Cancel undoes nothing, because each keystroke has already reached slot 0.
  QTest::keyClicks(m_form.PatternEdit(), "kept");
  m_form.CancelButton()->click();
  EXPECT_EQ(At(0, 0).pattern, "kept");
}

TEST_F(FilterFormTest, ExecuteWaitsModallyWithDialogActive) {
  m_target.startTab = 3;
  bool modal = false;
  bool active = false;
  int tab = -1;
  // Execute blocks in a modal loop. This zero-delay timer fires inside that loop, records the
  // dialog's state and clicks OK to end it; without the timer the test would never continue.
  QTimer::singleShot(0, &m_form, [&] {
    modal = m_form.isVisible() && m_form.isModal();
    active = m_target.dialogActive;
    tab = m_form.FilterTabs()->currentIndex();
    m_form.OkButton()->click();
  });
  m_form.Execute();
  EXPECT_TRUE(modal);
  EXPECT_TRUE(active);
  EXPECT_EQ(tab, 3);
  EXPECT_FALSE(m_target.dialogActive);
}

// Each step acts on the dialog, then checks the filter tab colours, the criterion tab colours,
// whether the condition combo is enabled, and the definition rows. The combo is enabled only while
// the current filter has both a Param and a Value pattern: "ab" with "7" enables it, and clearing
// the parameter disables it again.
TEST_F(FilterFormTest, EditsReachTheSlotsAndTheTabsListAndConditionFollow) {
  Open();
  QLineEdit* edit = m_form.PatternEdit();
  const struct {
    const char* note;
    std::function<void()> act;
    const char* filterTabs;
    const char* criterionTabs;
    bool linkEnabled;
    const char* rows;
  } steps[] = {
      {"shown", [] {}, "GNNNNNNNNN", "GNNN", false, "Parameter= | Value= | Description= | Time="},
      {"type a parameter", [&] { QTest::keyClicks(edit, "ab"); }, "MNNNNNNNNN", "MNNN", false,
       "+Parameter=ab | Value= | Description= | Time="},
      {"to the Value tab", [&] { ClickTab(m_form.CriterionTabs(), 1); }, "MNNNNNNNNN", "MGNN", false,
       "+Parameter=ab | Value= | Description= | Time="},
      {"type a value", [&] { QTest::keyClicks(edit, "7"); }, "MNNNNNNNNN", "MMNN", true,
       "+Parameter=ab | +Value=7 | Description= | Time="},
      {"Not Filter", [&] { m_form.NotFilterBox()->click(); }, "MNNNNNNNNN", "MMNN", true,
       "+Parameter=ab | +Value=[NOT] 7 | Description= | Time="},
      {"choose Parameter = Value", [&] { m_form.LinkCombo()->setCurrentIndex(2); }, "MNNNNNNNNN", "MMNN", true,
       "+Parameter=ab | +Value=[NOT] 7 | Description= | Time="},
      {"to filter 05", [&] { ClickTab(m_form.FilterTabs(), 4); }, "MNNNGNNNNN", "NGNN", false,
       "Parameter= | Value= | Description= | Time="},
      {"type a time",
       [&] {
         ClickTab(m_form.CriterionTabs(), kFilterFormTimeColumn);
         QTest::keyClicks(edit, "12");
       },
       "MNNNMNNNNN", "NNNM", false, "Parameter= | Value= | Description= | +Time=12"},
      {"clear it again", [&] { edit->clear(); }, "MNNNGNNNNN", "NNNG", false,
       "Parameter= | Value= | Description= | Time="},
      {"back to filter 01, still on Time", [&] { ClickTab(m_form.FilterTabs(), 0); }, "MNNNNNNNNN", "MMNG", true,
       "+Parameter=ab | +Value=[NOT] 7 | Description= | Time="},
      {"clear its parameter",
       [&] {
         ClickTab(m_form.CriterionTabs(), 0);
         edit->clear();
       },
       "MNNNNNNNNN", "GMNN", false, "Parameter= | +Value=[NOT] 7 | Description= | Time="},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.note);
    step.act();
    EXPECT_EQ(FilterFormTabColours(m_form.FilterTabs()), step.filterTabs);
    EXPECT_EQ(FilterFormTabColours(m_form.CriterionTabs()), step.criterionTabs);
    EXPECT_EQ(m_form.LinkCombo()->isEnabled(), step.linkEnabled);
    EXPECT_EQ(FilterFormDefinitionRows(m_form.Definitions()), step.rows);
    // The tooltip must mirror the field's text after every step.
    EXPECT_EQ(edit->toolTip(), edit->text());
  }
  // Slot 0 stays defined through its Value pattern alone. It keeps the condition chosen at index
  // 2, while slot 4, emptied again, keeps the default ParamOrValue.
  EXPECT_EQ(At(0, 0).pattern, "");
  EXPECT_EQ(At(0, 1).pattern, "7");
  EXPECT_TRUE(At(0, 1).negated);
  EXPECT_FALSE(At(0, 0).negated);
  EXPECT_EQ(m_target.filters.Slot(0).link, FilterLink::ParamEqualsValue);
  EXPECT_TRUE(m_target.filters.Slot(0).defined);
  EXPECT_EQ(m_target.filters.Slot(4).link, FilterLink::ParamOrValue);
  EXPECT_FALSE(m_target.filters.Slot(4).defined);

  // Showing a filter shows its criterion's pattern, negation and condition.
  ClickTab(m_form.CriterionTabs(), 1);
  // Returning to Value on filter 01 brings back its pattern, its negation and its condition.
  // Filter 05 then shows an empty field, an unchecked box and the first condition.
  EXPECT_EQ(edit->text(), "7");
  EXPECT_TRUE(m_form.NotFilterBox()->isChecked());
  EXPECT_EQ(m_form.LinkCombo()->currentIndex(), 2);
  ClickTab(m_form.FilterTabs(), 4);
  EXPECT_EQ(edit->text(), "");
  EXPECT_FALSE(m_form.NotFilterBox()->isChecked());
  EXPECT_EQ(m_form.LinkCombo()->currentIndex(), 0);

  // Every filter or criterion shown hands the focus to the pattern.
  m_form.activateWindow();
  // Focus is only checked once the window is really active. Focus is moved away before each tab
  // click, so the click itself must hand focus back to the pattern field.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m_form));
  for (QTabBar* bar : {m_form.FilterTabs(), m_form.CriterionTabs()}) {
    m_form.NotFilterBox()->setFocus();
    ASSERT_FALSE(edit->hasFocus());
    ClickTab(bar, 2);
    EXPECT_TRUE(edit->hasFocus()) << bar->objectName().toStdString();
  }
}

TEST_F(FilterFormTest, PatternKeepsAtMost255Characters) {
  const auto repeat = [](const std::string& unit, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += unit;
    return text;
  };
  // Length is counted in characters, not in bytes or UTF-16 units. 300 copies of a two-byte
  // sequence keep 255. 256 copies of a four-byte sequence that needs two UTF-16 units also keep
  // 255. "a" followed by 260 three-byte sequences keeps "a" plus 254, again 255 characters.
  const struct {
    const char* note;
    std::string pasted;
    std::string kept;
  } rows[] = {
      {"255 letters stay", repeat("x", 255), repeat("x", 255)},
      {"300 letters", repeat("x", 300), repeat("x", 255)},
      {"two-byte characters count once", repeat("\xC3\xA4", 300), repeat("\xC3\xA4", 255)},
      {"characters beyond 16 bits count once", repeat("\xF0\x9F\x98\x80", 256), repeat("\xF0\x9F\x98\x80", 255)},
      {"cut after a mixed start", "a" + repeat("\xE2\x82\xAC", 260), "a" + repeat("\xE2\x82\xAC", 254)},
  };
  Open();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.note);
    // Set in one go, as a paste would be; the cut still reaches both the slot and the field.
    m_form.PatternEdit()->setText(QString::fromStdString(row.pasted));
    EXPECT_EQ(At(0, 0).pattern, row.kept);
    EXPECT_EQ(m_form.PatternEdit()->text().toStdString(), row.kept) << "the field shows what the filter keeps";
    EXPECT_EQ(m_form.PatternEdit()->toolTip(), m_form.PatternEdit()->text());
  }
}

// Filter 2 is prepared with a Description pattern and a negated Time pattern, and the dialog opens
// on it.
TEST_F(FilterFormTest, DefinitionRowsShowTheFilterAndAClickSelectsTheCriterion) {
  m_target.filters.SetPattern(2, 2, "desc");
  m_target.filters.SetPattern(2, kFilterFormTimeColumn, "12:00");
  m_target.filters.Slot(2).criteria[kFilterFormTimeColumn].negated = true;
  m_target.startTab = 2;
  Open();
  EXPECT_EQ(FilterFormDefinitionRows(m_form.Definitions()),
            "Parameter= | Value= | +Description=desc | +Time=[NOT] 12:00");
  // Rows cannot be checked by the user; the check only reflects whether a pattern exists.
  for (int row = 0; row < m_form.Definitions()->topLevelItemCount(); ++row)
    EXPECT_FALSE(m_form.Definitions()->topLevelItem(row)->flags().testFlag(Qt::ItemIsUserCheckable)) << row;

  const struct {
    int row;
    const char* pattern;
    bool negated;
    bool longName;
  } clicks[] = {{kFilterFormTimeColumn, "12:00", true, false},
                {0, "", false, true},
                {2, "desc", false, false},
                {1, "", false, false}};
  // Clicking a row selects the criterion tab with the same index and loads that criterion's
  // pattern and negation, without changing the filter. Parameter Longname is enabled only on row
  // 0.
  for (const auto& click : clicks) {
    SCOPED_TRACE(click.row);
    ClickRow(click.row);
    EXPECT_EQ(m_form.CriterionTabs()->currentIndex(), click.row);
    EXPECT_EQ(m_form.PatternEdit()->text().toStdString(), click.pattern);
    EXPECT_EQ(m_form.NotFilterBox()->isChecked(), click.negated);
    EXPECT_EQ(m_form.LongNameButton()->isEnabled(), click.longName);
    EXPECT_EQ(m_form.FilterTabs()->currentIndex(), 2);
  }
  // Clicking a check box changes nothing: it only shows whether there is a pattern.
  QTreeWidget* list = m_form.Definitions();
  const QRect row = list->visualItemRect(list->topLevelItem(0));
  // The click lands 8 pixels in from the row's left edge, where its check box is drawn.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 8, row.center().y()));
  EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Unchecked);
  EXPECT_EQ(At(2, 0).pattern, "");
}

// The Parameter Longname button is enabled on criterion tab 0 only.
TEST_F(FilterFormTest, ParameterLongnameOnlyOnTheParamTab) {
  Open();
  for (int k = 0; k < m_form.CriterionTabs()->count(); ++k) {
    ClickTab(m_form.CriterionTabs(), k);
    EXPECT_EQ(m_form.LongNameButton()->isEnabled(), k == 0) << k;
  }
  ClickTab(m_form.CriterionTabs(), 0);
  QTest::keyClicks(m_form.PatternEdit(), "typed");
  const struct {
    const char* note;
    const char* chosen;
    const char* pattern;
  } rows[] = {{"a chosen name", "Rec.callingNumber", "Rec.callingNumber"},
              {"nothing chosen", "", "Rec.callingNumber"},
              {"another name", "Rec.calledNumber.digits", "Rec.calledNumber.digits"}};
  // A chosen name replaces the typed text. An empty choice leaves the previous pattern, so after
  // "nothing chosen" the earlier name stays. Each click asks the target over the form, three times
  // in all.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.note);
    m_target.longName = row.chosen;
    m_form.LongNameButton()->click();
    EXPECT_EQ(m_target.chosenOver.back(), &m_form);
    EXPECT_EQ(m_form.PatternEdit()->text().toStdString(), row.pattern);
    EXPECT_EQ(At(0, 0).pattern, row.pattern);
  }
  EXPECT_EQ(m_target.chosenOver.size(), 3u);
  EXPECT_EQ(FilterFormDefinitionRows(m_form.Definitions()),
            "+Parameter=Rec.calledNumber.digits | Value= | Description= | Time=");
}

// With nothing defined, no question is asked. With defined filters, a Yes/No confirmation comes
// first, and Yes leads to a Save dialog before the Open dialog. The file-dialog answers are queued
// in the order the dialogs are asked for.
TEST_F(FilterFormTest, LoadOffersToSaveFirstThenReadsTheFile) {
  enum class Saving { NothingDefined, No, Yes };
  const struct {
    const char* note;
    Saving saving;
    bool cancelOpen;
  } rows[] = {
      {"nothing defined: no question", Saving::NothingDefined, false},
      {"defined, not saved", Saving::No, false},
      {"defined and saved first", Saving::Yes, false},
      {"file choice cancelled", Saving::No, true},
  };
  const std::string file = m_folder.Write("FilterCalls.ini", kFilterFormFile).string();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.note);
    // A fresh target and form for each row, so one row's load cannot carry over into the next.
    FilterFormTarget target;
    ui::TFilter_Form form(&m_owner, target);
    m_messages.shown.clear();
    m_files.requests.clear();
    // The save path has no extension and differs per row by the enum value. The saved file is
    // expected at this path with ".ini" appended.
    const std::string saved = m_folder.Path("Saved" + std::to_string(static_cast<int>(row.saving)));
    if (row.saving != Saving::NothingDefined) target.filters.SetPattern(7, 2, "before");
    if (row.saving == Saving::Yes) {
      m_messages.answers = {ui::MessageAnswer::Yes};
      m_files.answers = {QString::fromStdString(saved)};
    } else {
      m_messages.answers = {ui::MessageAnswer::No};
    }
    m_files.answers.push_back(row.cancelOpen ? QString() : QString::fromStdString(file));
    // The current file name becomes the Open dialog's starting path.
    form.SetFileName(m_folder.Path("FilterOld.ini"));
    // Start tab 5 lets a cancelled open be seen keeping tab 5, while a successful load returns to
    // tab 0.
    target.startTab = 5;
    form.Prepare();
    form.show();
    form.LoadButton()->click();

    if (row.saving == Saving::NothingDefined) {
      EXPECT_TRUE(m_messages.shown.empty());
    } else {
      ASSERT_EQ(m_messages.shown.size(), 1u);
      EXPECT_EQ(m_messages.shown[0].text, "Do you want to save the defined filters ?");
      EXPECT_EQ(m_messages.shown[0].caption, "Confirmation");
      EXPECT_EQ(m_messages.shown[0].buttons, ui::MessageButtons::YesNo);
    }
    const std::size_t saves = row.saving == Saving::Yes ? 1 : 0;
    ASSERT_EQ(m_files.requests.size(), saves + 1);
    if (saves) {
      EXPECT_EQ(m_files.requests[0].kind, uitest::FileDialogRequest::Save);
      result::FilterSet reread;
      reread.SetColumnCriteria({"Time"});
      ASSERT_EQ(result::ReadFilterFile(saved + ".ini", reread), result::FilterFileStatus::Read);
      EXPECT_EQ(reread.Slot(7).criteria[2].pattern, "before");
    }
    const uitest::FileDialogRequest& open = m_files.requests.back();
    EXPECT_EQ(open.kind, uitest::FileDialogRequest::Open);
    EXPECT_EQ(open.start.toStdString(), m_folder.Path("FilterOld.ini"));
    EXPECT_EQ(open.filter, "Filter Ini (Filter*.ini);;All (*)");

    if (row.cancelOpen) {
      EXPECT_EQ(form.windowTitle(), "Filter Definition");
      EXPECT_EQ(form.FileName(), m_folder.Path("FilterOld.ini"));
      EXPECT_EQ(form.FilterTabs()->currentIndex(), 5);
      EXPECT_EQ(target.filters.Slot(7).criteria[2].pattern, "before");
      continue;
    }
    // The title holds only the file's name, after two spaces.
    EXPECT_EQ(form.windowTitle(), "Filter Settings  (FilterCalls.ini)");
    EXPECT_EQ(form.FileName(), file);
    EXPECT_EQ(form.FilterTabs()->currentIndex(), 0);
    EXPECT_EQ(target.filters.Slot(0).criteria[0].pattern, "callingNumber");
    EXPECT_TRUE(target.filters.Slot(0).criteria[1].negated);
    EXPECT_EQ(target.filters.Slot(0).link, FilterLink::ParamAndValue);
    EXPECT_EQ(target.filters.Slot(3).criteria[kFilterFormTimeColumn].pattern, "12:00");
    EXPECT_EQ(form.PatternEdit()->text(), "callingNumber");
    EXPECT_TRUE(form.LinkCombo()->isEnabled());
    EXPECT_EQ(form.LinkCombo()->currentIndex(), 1);
    // The file defines slots 0 and 3. Slot 7's earlier pattern is still defined after the load, so
    // loading leaves slots the file does not mention untouched.
    const char* const tabs = row.saving == Saving::NothingDefined ? "MNNMNNNNNN" : "MNNMNNNMNN";
    EXPECT_EQ(FilterFormTabColours(form.FilterTabs()), tabs);
    EXPECT_EQ(FilterFormDefinitionRows(form.Definitions()),
              "+Parameter=callingNumber | +Value=[NOT] 0049 | Description= | Time=");
  }
}

// A missing file and a file without FilterDefs each give one error box naming the file. The form
// still takes the path as its file name, returns to filter 0, and ends with nothing defined.
TEST_F(FilterFormTest, LoadReportsAFileItCannotUse) {
  const struct {
    const char* note;
    std::string path;
    const char* message;
  } rows[] = {
      {"missing file", m_folder.Path("FilterMissing.ini"), "Filter file FilterMissing.ini could not be read !"},
      {"no definitions", m_folder.Write("FilterEmpty.ini", "[Main]\r\nOther=1\r\n").string(),
       "Filter file FilterEmpty.ini holds no filter definitions (no FilterDefs) !"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.note);
    m_target.filters.ResetFilters();
    m_messages.shown.clear();
    m_files.answers = {QString::fromStdString(row.path)};
    Open();
    ClickTab(m_form.FilterTabs(), 3);
    m_form.LoadButton()->click();
    ASSERT_EQ(m_messages.shown.size(), 1u);
    EXPECT_EQ(m_messages.shown[0].text.toStdString(), row.message);
    EXPECT_EQ(m_messages.shown[0].icon, ui::MessageIcon::Error);
    EXPECT_EQ(m_form.FileName(), row.path);
    EXPECT_EQ(m_form.FilterTabs()->currentIndex(), 0);
    EXPECT_EQ(m_target.filters.DefinedCount(), 0);
  }
}

TEST_F(FilterFormTest, ReadFileTakesTheCaptionOnlyWithAFileName) {
  // Without a file name, ReadFile reports Unreadable and the title stays the default one.
  EXPECT_EQ(m_form.ReadFile(), result::FilterFileStatus::Unreadable);
  EXPECT_EQ(m_form.windowTitle(), "Filter Definition");
  m_form.SetFileName(m_folder.Write("FilterCalls.ini", kFilterFormFile).string());
  EXPECT_EQ(m_form.ReadFile(), result::FilterFileStatus::Read);
  EXPECT_EQ(m_form.windowTitle(), "Filter Settings  (FilterCalls.ini)");
  EXPECT_EQ(m_target.filters.Slot(3).criteria[kFilterFormTimeColumn].pattern, "12:00");
}

// ".ini" is appended only when the chosen name has no extension. A cancelled choice writes
// nothing, and a missing folder gives an error box. Every save starts from FilterStart.ini, so
// successful saves do not change the form's file name.
TEST_F(FilterFormTest, SaveWritesTheChosenFile) {
  const struct {
    const char* note;
    std::string chosen;  // empty: cancelled
    std::string written;
    const char* error;
  } rows[] = {
      {"ini appended", m_folder.Path("FilterMine"), m_folder.Path("FilterMine.ini"), nullptr},
      {"own extension kept", m_folder.Path("FilterMine.flt"), m_folder.Path("FilterMine.flt"), nullptr},
      {"cancelled", "", "", nullptr},
      {"folder missing", m_folder.Path("gone/FilterMine.ini"), "", "Filter file could not be written !"},
  };
  m_target.filters.SetPattern(1, 0, "Rec.callingNumber");
  m_target.filters.SetPattern(1, kFilterFormTimeColumn, "\xC3\xA4 10:00");
  m_target.filters.Slot(1).criteria[kFilterFormTimeColumn].negated = true;
  m_target.filters.Slot(1).link = FilterLink::ParamEqualsValue;
  m_form.SetFileName(m_folder.Path("FilterStart.ini"));
  Open();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.note);
    m_messages.shown.clear();
    m_files.requests.clear();
    m_files.answers = {QString::fromStdString(row.chosen)};
    m_form.SaveButton()->click();
    ASSERT_EQ(m_files.requests.size(), 1u);
    EXPECT_EQ(m_files.requests[0].kind, uitest::FileDialogRequest::Save);
    EXPECT_EQ(m_files.requests[0].start.toStdString(), m_folder.Path("FilterStart.ini"));
    EXPECT_EQ(m_files.requests[0].filter, "Filter Ini (Filter*.ini);;All (*)");
    if (row.error) {
      ASSERT_EQ(m_messages.shown.size(), 1u);
      EXPECT_EQ(m_messages.shown[0].text, row.error);
    } else {
      EXPECT_TRUE(m_messages.shown.empty());
    }
    if (row.written.empty()) continue;
    result::FilterSet reread;
    reread.SetColumnCriteria({"Time"});
    ASSERT_EQ(result::ReadFilterFile(row.written, reread), result::FilterFileStatus::Read);
    EXPECT_EQ(reread.Slot(1).criteria[0].pattern, "Rec.callingNumber");
    EXPECT_EQ(reread.Slot(1).criteria[kFilterFormTimeColumn].pattern, "\xC3\xA4 10:00");
    EXPECT_TRUE(reread.Slot(1).criteria[kFilterFormTimeColumn].negated);
    EXPECT_EQ(reread.Slot(1).link, FilterLink::ParamEqualsValue);
    // Only slot 1 was set up, so exactly one filter is read back.
    EXPECT_EQ(reread.DefinedCount(), 1);
  }
  // No file without an extension was written for the first row.
  EXPECT_FALSE(std::filesystem::exists(m_folder.Path("FilterMine")));
  EXPECT_EQ(m_form.windowTitle(), "Filter Definition") << "saving reads nothing";
}

// OK clears every filter, including slot 6's negation. Cancel keeps the two defined slots 0 and 6.
// Either way the dialog then shows filter 0.
TEST_F(FilterFormTest, ResetAllAsksAndShowsTheFirstFilter) {
  const struct {
    const char* note;
    ui::MessageAnswer answer;
    int defined;
    const char* rows;
  } rows[] = {
      {"OK", ui::MessageAnswer::Ok, 0, "Parameter= | Value= | Description= | Time="},
      {"Cancel", ui::MessageAnswer::Cancel, 2, "+Parameter=p | Value= | Description= | Time="},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.note);
    m_target.filters.SetPattern(0, 0, "p");
    m_target.filters.SetPattern(6, kFilterFormTimeColumn, "t");
    m_target.filters.Slot(6).criteria[kFilterFormTimeColumn].negated = true;
    m_target.startTab = 6;
    m_messages.shown.clear();
    m_messages.answers = {row.answer};
    Open();
    // Arrow keys move the selected row without changing the criterion tab.
    ClickRow(1);
    QTreeWidget* list = m_form.Definitions();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->indexOfTopLevelItem(list->currentItem()), kFilterFormTimeColumn);
    ASSERT_EQ(m_form.CriterionTabs()->currentIndex(), 1);
    m_form.ResetButton()->click();
    ASSERT_EQ(m_messages.shown.size(), 1u);
    EXPECT_EQ(m_messages.shown[0].text, "All defined filters will be cleared ! Are you sure ?");
    EXPECT_EQ(m_messages.shown[0].caption, "Confirmation");
    EXPECT_EQ(m_messages.shown[0].buttons, ui::MessageButtons::OkCancel);
    EXPECT_EQ(m_target.filters.DefinedCount(), row.defined);
    EXPECT_EQ(At(6, kFilterFormTimeColumn).negated, row.defined > 0);
    EXPECT_EQ(m_form.FilterTabs()->currentIndex(), 0);
    // The arrow keys left the criterion tab at 1 while moving the list's current row to Time.
    // After Reset All the criterion tab follows that row.
    EXPECT_EQ(m_form.CriterionTabs()->currentIndex(), kFilterFormTimeColumn);
    EXPECT_EQ(FilterFormDefinitionRows(m_form.Definitions()), row.rows);
    EXPECT_EQ(FilterFormTabColours(m_form.FilterTabs()), row.defined ? "MNNNNNMNNN" : "GNNNNNNNNN");
    // Hidden so that the next row's Open shows the dialog afresh.
    m_form.hide();
  }
}

TEST_F(FilterFormTest, HelpShowsTheFilterTopic) {
  QTemporaryDir dir;
  const QString help = dir.filePath("brevik.html");
  QFile file(help);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  m_shell.Help().SetPath(help);
  uitest::RecordingUrls& urls = m_shell.urls;
  Open();
  // F1 is sent as a key press, so the window must be active. The pattern field receives it, which
  // shows that help is also reachable from a focused child widget.
  m_form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m_form));
  const struct {
    const char* note;
    std::function<void()> ask;
  } ways[] = {{"Help button", [&] { m_form.HelpButton()->click(); }},
              {"F1", [&] { QTest::keyClick(m_form.PatternEdit(), Qt::Key_F1); }}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.note);
    urls.opened.clear();
    way.ask();
    ASSERT_EQ(urls.opened.size(), 1u);
    const std::optional<uitest::HelpPage> page = uitest::ReadHelpPage(urls.opened[0]);
    ASSERT_TRUE(page);
    // Both ways open one forwarding page to topic 1022, and the dialog stays open.
    EXPECT_EQ(page->refreshTarget.fragment(), "topic-1022");
    EXPECT_TRUE(m_form.isVisible());
  }
  EXPECT_TRUE(m_messages.shown.empty());
}

}  // namespace
