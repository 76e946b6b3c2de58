// The OK / Cancel / Help row of the dialogs: which buttons, in which order, which is
// the default and where the row puts them.
#include "ui/controls/dialog_buttons.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStringList>

#include "support/param_names.h"

namespace dialog_buttons_test {
namespace {

using ui::DialogButtonsOption;

// One table row: the options passed, the captions expected from left to right, whether OK is the
// default button, and whether a stretch comes before the buttons.
struct ButtonsRow {
  std::string note;
  ui::DialogButtonsOptions options;
  QStringList captions;  // left to right
  bool okDefault;
  bool stretchFirst;
};

class DialogButtonsTest : public testing::TestWithParam<ButtonsRow> {};

TEST_P(DialogButtonsTest, BuildsTheRow) {
  const ButtonsRow& row = GetParam();
  QDialog dialog;
  // The returned row is a layout. Adding it to the dialog's layout is what places it in the
  // dialog.
  const ui::DialogButtons buttons = ui::MakeDialogButtons(&dialog, row.options);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(buttons.row);

  QStringList captions;
  QStringList names;
  bool stretchFirst = false;
  for (int i = 0; i < buttons.row->count(); ++i) {
    // Spacers are skipped. stretchFirst is set only by a spacer at index 0, which is where the
    // AlignRight rows expect their stretch.
    if (buttons.row->itemAt(i)->spacerItem()) {
      stretchFirst = stretchFirst || i == 0;
      continue;
    }
    auto* button = qobject_cast<QPushButton*>(buttons.row->itemAt(i)->widget());
    ASSERT_NE(button, nullptr);
    // Each button is parented to the dialog passed to MakeDialogButtons, not to a widget of its
    // own.
    EXPECT_EQ(button->parent(), &dialog);
    captions << button->text();
    names << button->objectName();
  }
  EXPECT_EQ(captions, row.captions);
  // Object names follow the same order as the captions. mid(0, n) takes the first n, so rows
  // without Help expect only the OK and Cancel names.
  const QStringList allNames{"OK_BitBtn", "Cancel_BitBtn", "Help_BitBtn"};
  EXPECT_EQ(names, allNames.mid(0, row.captions.size()));
  EXPECT_EQ(stretchFirst, row.stretchFirst);
  EXPECT_EQ(buttons.ok->isDefault(), row.okDefault);
  // No row makes Cancel the default, whatever the options.
  EXPECT_FALSE(buttons.cancel->isDefault());
  EXPECT_EQ(buttons.help != nullptr, row.captions.contains("Help"));
}

// NoteName names each instance after its row's note, so a failure reports which option set broke.
INSTANTIATE_TEST_SUITE_P(
    Options, DialogButtonsTest,
    testing::Values(ButtonsRow{"ok cancel", DialogButtonsOption::None, {"OK", "Cancel"}, true, false},
                    ButtonsRow{"with help", DialogButtonsOption::Help, {"OK", "Cancel", "Help"}, true, false},
                    ButtonsRow{"no default, at the right",
                               DialogButtonsOption::NoDefault | DialogButtonsOption::AlignRight,
                               {"OK", "Cancel"},
                               false,
                               true},
                    ButtonsRow{"help at the right",
                               DialogButtonsOption::Help | DialogButtonsOption::AlignRight,
                               {"OK", "Cancel", "Help"},
                               true,
                               true}),
    testsupport::NoteName());

}  // namespace
}  // namespace dialog_buttons_test
