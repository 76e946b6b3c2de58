// The long-names dialog over the name paths of a real loaded document: the tree it shows,
// the long name a click shows and OK or a double click takes, and its layout and colours.
#include "ui/viewer/filter_name_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "result/name_paths.h"
#include "result_tree_fixture.h"
#include "ui/viewer/tree_images.h"

namespace {

using viewlogic::TreeImage;

// Two messages; the elements holding text are value leaves ("_###" paths).
const char* const kLongNamesDocument =
    "<ASN1_BER_DECODER>"
    "<Rec pos=\"0.0\" lenpos=\"1\"><callingNumber pos=\"2.0\">01</callingNumber>"
    "<calledNumber pos=\"3.0\" lenpos=\"1\"><digits pos=\"5.0\">02</digits></calledNumber></Rec>"
    "<Other pos=\"6.0\" lenpos=\"1\"/>"
    "</ASN1_BER_DECODER>";

// The expected tree for kLongNamesDocument in LongNamesItemShape notation. Siblings come in name
// order, not document order: "Other" comes before "Rec", and "calledNumber" before
// "callingNumber". The texts under the elements (01, 02) add no items.
const char* const kLongNamesShape = "Other Rec(calledNumber(digits) callingNumber)";

// Writes a subtree as its column-0 texts, with siblings separated by spaces and each item's
// children in parentheses after it. For example, Rec with children calledNumber(digits) and
// callingNumber gives "Rec(calledNumber(digits) callingNumber)". Called on the invisible root, it
// covers the whole tree.
std::string LongNamesItemShape(QTreeWidgetItem* parent) {
  std::string shape;
  for (int i = 0; i < parent->childCount(); ++i) {
    QTreeWidgetItem* item = parent->child(i);
    if (!shape.empty()) shape += ' ';
    shape += item->text(0).toStdString();
    if (item->childCount() > 0) shape += '(' + LongNamesItemShape(item) + ')';
  }
  return shape;
}

// Loads the sample document before each test and shows an 800x600 owner window at (100,80), whose
// centre is (499,379). The form is built with the owner as its parent.
class LongNamesFormTest : public uitest::ResultTreeTest {
 protected:
  void SetUp() override {
    // ASSERT inside SetUp ends the test early, so no check runs against a document that failed to
    // load.
    ASSERT_EQ(Load(kLongNamesDocument), result::LoadStatus::Ok);
    m_owner.setGeometry(100, 80, 800, 600);
    m_owner.show();
  }

  // The name paths of the loaded document. Prepare and Choose build the dialog's tree from these.
  const result::NamePaths& Paths() { return Doc().State().namePaths; }

  std::string Shape() { return LongNamesItemShape(m_form.Tree()->invisibleRootItem()); }

  // The item of a path of texts from the top, e.g. {"Rec", "calledNumber"}.
  QTreeWidgetItem* Item(const std::vector<QString>& path) {
    // Walks down from the invisible root, taking the first child whose text matches at each level.
    // It returns nullptr as soon as a step has no match, so a wrong path fails at the caller's
    // ASSERT_NE instead of crashing.
    QTreeWidgetItem* item = m_form.Tree()->invisibleRootItem();
    for (const QString& text : path) {
      QTreeWidgetItem* next = nullptr;
      for (int i = 0; i < item->childCount() && !next; ++i)
        if (item->child(i)->text(0) == text) next = item->child(i);
      if (!next) return nullptr;
      item = next;
    }
    return item;
  }

  // Prepared and shown as Choose shows it, without waiting; everything expanded.
  void Open() {
    // Choose would run the dialog modally. Here it is prepared and shown without blocking, so the
    // test can go on driving it.
    m_form.Prepare(&m_owner, Paths());
    m_form.show();
    // Expanding makes every nested item visible. A collapsed parent's children have an empty
    // visualItemRect, and a click there would hit nothing.
    m_form.ExpandButton()->click();
  }

  void Click(QTreeWidgetItem* item) {
    ASSERT_NE(item, nullptr);
    // The point is the centre of the item's row in viewport coordinates, which is where the tree
    // takes its mouse events.
    QTest::mouseClick(m_form.Tree()->viewport(), Qt::LeftButton, {}, m_form.Tree()->visualItemRect(item).center());
  }

  void DoubleClick(QTreeWidgetItem* item) {
    ASSERT_NE(item, nullptr);
    QTest::mouseDClick(m_form.Tree()->viewport(), Qt::LeftButton, {}, m_form.Tree()->visualItemRect(item).center());
  }

  // The owner is declared before the form, so it is built first and destroyed last. The form, a
  // child of the owner, is gone before the owner deletes its children.
  QWidget m_owner;
  ui::TFilterName_Form m_form{&m_owner};
};

// Checks the caption, the tool-window flag, the parent, the tree's header and colours, and the
// object names and texts that the other tests look the field and buttons up by.
TEST_F(LongNamesFormTest, CaptionAndParts) {
  EXPECT_EQ(m_form.windowTitle(), "Parameter Longnames");
  EXPECT_TRUE(m_form.windowFlags().testFlag(Qt::Tool));
  EXPECT_EQ(m_form.parentWidget(), &m_owner);
  QTreeWidget* tree = m_form.findChild<QTreeWidget*>();
  ASSERT_EQ(tree, m_form.Tree());
  EXPECT_EQ(tree->columnCount(), 1);
  EXPECT_EQ(tree->headerItem()->text(0), "Parameter");
  // A light cream background with navy text.
  EXPECT_EQ(tree->palette().color(QPalette::Base), QColor(255, 251, 240));
  EXPECT_EQ(tree->palette().color(QPalette::Text), QColor(0, 0, 128));

  auto* edit = m_form.findChild<QLineEdit*>("Longname_Edit");
  ASSERT_EQ(edit, m_form.LongnameEdit());
  EXPECT_TRUE(edit->isReadOnly());
  auto* label = m_form.findChild<QLabel*>("Longname_Label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Longname");
  const struct {
    const char* objectName;
    const char* text;
  } buttons[] = {{"OK_BitBtn", "OK"}, {"Cancel_BitBtn", "Cancel"}};
  for (const auto& button : buttons) {
    auto* found = m_form.findChild<QPushButton*>(button.objectName);
    ASSERT_NE(found, nullptr) << button.objectName;
    EXPECT_EQ(found->text(), button.text);
  }
  EXPECT_EQ(m_form.ExpandButton()->text(), "Expand");
  EXPECT_EQ(m_form.CollapseButton()->text(), "Collapse");
}

// Only parents get an image: the closed one while collapsed and the open one while expanded.
// Leaves get none, and the image has to follow every kind of expand and collapse.
TEST_F(LongNamesFormTest, TreeOfTheDocumentsPathsWithImages) {
  // Nothing is built until the first Prepare.
  EXPECT_FALSE(m_form.IsBuilt());
  m_form.Prepare(&m_owner, Paths());
  EXPECT_TRUE(m_form.IsBuilt());
  EXPECT_EQ(Shape(), kLongNamesShape);
  m_form.show();

  // Icons are compared by cache key, which copies of one QIcon share. The item must therefore
  // carry the icon returned by TreeImageIcon for that image.
  const qint64 closed = ui::TreeImageIcon(TreeImage::ClosedBit).cacheKey();
  const qint64 open = ui::TreeImageIcon(TreeImage::OpenBit).cacheKey();
  QTreeWidgetItem* rec = Item({"Rec"});
  QTreeWidgetItem* called = Item({"Rec", "calledNumber"});
  ASSERT_NE(rec, nullptr);
  ASSERT_NE(called, nullptr);
  const struct {
    const char* note;
    std::function<void()> act;
    qint64 recImage;
    qint64 calledImage;
  } steps[] = {
      {"built", [] {}, closed, closed},
      {"expand all", [&] { m_form.ExpandButton()->click(); }, open, open},
      {"collapse one", [&] { called->setExpanded(false); }, open, closed},
      {"collapse all", [&] { m_form.CollapseButton()->click(); }, closed, closed},
      {"expand one", [&] { rec->setExpanded(true); }, open, closed},
  };
  // The steps run in order on one tree. After "collapse all", expanding Rec alone leaves
  // calledNumber closed, because expanding a parent does not expand its children.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.note);
    step.act();
    EXPECT_EQ(rec->icon(0).cacheKey(), step.recImage);
    EXPECT_EQ(called->icon(0).cacheKey(), step.calledImage);
    // The image and the expanded state must agree in every step.
    EXPECT_EQ(rec->isExpanded(), step.recImage == open);
    EXPECT_EQ(called->isExpanded(), step.calledImage == open);
    // Leaves stay without an icon whatever happens to their parents.
    for (const std::vector<QString>& leaf :
         {std::vector<QString>{"Other"}, {"Rec", "callingNumber"}, {"Rec", "calledNumber", "digits"}}) {
      ASSERT_NE(Item(leaf), nullptr);
      EXPECT_TRUE(Item(leaf)->icon(0).isNull()) << leaf.back().toStdString();
    }
  }
}

// A click puts the dotted path from the top into the read-only field. The dialog stays open and
// its result stays empty, because only OK or a double click takes the name.
TEST_F(LongNamesFormTest, ClickShowsTheLongNameWithoutTakingIt) {
  Open();
  const struct {
    std::vector<QString> item;
    const char* longName;
  } clicks[] = {
      {{"Rec", "calledNumber", "digits"}, "Rec.calledNumber.digits"},
      {{"Rec"}, "Rec"},
      {{"Rec", "callingNumber"}, "Rec.callingNumber"},
  };
  for (const auto& click : clicks) {
    SCOPED_TRACE(click.longName);
    Click(Item(click.item));
    EXPECT_EQ(m_form.LongnameEdit()->text().toStdString(), click.longName);
    // The tooltip repeats the field's text.
    EXPECT_EQ(m_form.LongnameEdit()->toolTip(), m_form.LongnameEdit()->text());
    EXPECT_EQ(m_form.Tree()->currentItem(), Item(click.item));
    EXPECT_TRUE(m_form.isVisible());
    EXPECT_EQ(m_form.Result(), "");
  }
  // Opening again empties the field.
  m_form.hide();
  // The paths are the same, so the tree is kept, but the field and its tooltip are cleared.
  m_form.Prepare(&m_owner, Paths());
  EXPECT_EQ(m_form.LongnameEdit()->text(), "");
  EXPECT_EQ(m_form.LongnameEdit()->toolTip(), "");
}

TEST_F(LongNamesFormTest, OkDoubleClickAndCancel) {
  enum class Before { Click, NoCurrent, TreeFocused };
  const struct {
    const char* note;
    Before before;
    std::vector<QString> item;  // clicked, or double-clicked without a button
    const char* button;         // nullptr: a double click
    int answer;
    const char* result;
  } rows[] = {
      {"double click",
       Before::Click,
       {"Rec", "calledNumber", "digits"},
       nullptr,
       QDialog::Accepted,
       "Rec.calledNumber.digits"},
      {"double click on a parent", Before::Click, {"Rec"}, nullptr, QDialog::Accepted, "Rec"},
      {"OK", Before::Click, {"Rec", "callingNumber"}, "OK_BitBtn", QDialog::Accepted, "Rec.callingNumber"},
      {"OK without a current node", Before::NoCurrent, {}, "OK_BitBtn", QDialog::Accepted, ""},
      // The focus makes the first node current, as a tree does when nothing is selected yet.
      {"OK as soon as the tree has the focus", Before::TreeFocused, {}, "OK_BitBtn", QDialog::Accepted, "Other"},
      {"Cancel", Before::Click, {"Rec", "callingNumber"}, "Cancel_BitBtn", QDialog::Rejected, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.note);
    // Forces a rebuild so that each row starts with no current item, whatever the previous row
    // left.
    m_form.MarkNotBuilt();  // a fresh tree has no current node
    Open();
    // Neither Accepted (1) nor Rejected (0), so the check on result() proves that this row's
    // action set it.
    m_form.setResult(-1);
    switch (row.before) {
      case Before::Click:
        Click(Item(row.item));
        break;
      case Before::NoCurrent:
        // OK with no current item still accepts, but with an empty name.
        m_form.Tree()->setCurrentItem(nullptr);
        break;
      case Before::TreeFocused:
        // The form must be the active window for the tree to take the focus. processEvents
        // delivers the focus events, which make the first item, "Other", current.
        m_form.activateWindow();
        m_form.Tree()->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(m_form.Tree()->hasFocus());
        break;
    }
    if (row.button) {
      m_form.findChild<QPushButton*>(row.button)->click();
    } else {
      DoubleClick(Item(row.item));
    }
    // Every way of closing hides the dialog.
    EXPECT_FALSE(m_form.isVisible());
    EXPECT_EQ(m_form.result(), row.answer);
    EXPECT_EQ(m_form.Result(), row.result);
  }
}

// Choose returns the clicked long name only when OK closes the dialog. With Cancel it returns an
// empty string, even though an item was clicked first.
TEST_F(LongNamesFormTest, ChooseWaitsAndAnswersOnlyWhenAccepted) {
  const struct {
    const char* note;
    const char* button;
    const char* chosen;
  } rows[] = {{"OK", "OK_BitBtn", "Rec.callingNumber"}, {"Cancel", "Cancel_BitBtn", ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.note);
    bool modalWhileShown = false;
    // A zero-delay timer fires inside the event loop that Choose runs while the dialog is shown.
    // The lambda can therefore see the modal state and close the dialog, which lets Choose return.
    QTimer::singleShot(0, &m_form, [&] {
      modalWhileShown = m_form.isVisible() && m_form.isModal();
      // Expanding is needed so that callingNumber has a visible row to click.
      m_form.ExpandButton()->click();
      Click(Item({"Rec", "callingNumber"}));
      m_form.findChild<QPushButton*>(row.button)->click();
    });
    EXPECT_EQ(m_form.Choose(&m_owner, Paths()), row.chosen);
    EXPECT_TRUE(modalWhileShown);
    EXPECT_FALSE(m_form.isVisible());
  }
}

// Kept while the same paths ask again; other paths (another window's) build it anew.
TEST_F(LongNamesFormTest, BuiltForThePathsThatAskUntilMarkedNotBuilt) {
  result::NamePaths other;
  // Two paths unrelated to the document. The dotted one becomes Alpha with a child beta, giving
  // the shape "Alpha(beta) Gamma".
  other.Append(result::NamePaths::kNone, "Alpha.beta");
  other.Append(result::NamePaths::kNone, "Gamma");

  m_form.Prepare(&m_owner, Paths());
  ASSERT_EQ(Shape(), kLongNamesShape);
  Item({"Rec"})->setExpanded(true);
  // The same paths asking again reuse the tree, so Rec's expansion survives.
  m_form.Prepare(&m_owner, Paths());
  EXPECT_EQ(Shape(), kLongNamesShape) << "the built tree stays";
  EXPECT_TRUE(Item({"Rec"})->isExpanded()) << "and keeps its state";

  // Different paths rebuild the tree, and a click then shows their own long names.
  m_form.Prepare(&m_owner, other);
  EXPECT_TRUE(m_form.IsBuilt());
  EXPECT_EQ(Shape(), "Alpha(beta) Gamma");
  m_form.show();
  m_form.ExpandButton()->click();
  Click(Item({"Alpha", "beta"}));
  EXPECT_EQ(m_form.LongnameEdit()->text(), "Alpha.beta");
  m_form.hide();

  // After MarkNotBuilt, even the same paths rebuild the tree, which starts collapsed again.
  m_form.MarkNotBuilt();
  EXPECT_FALSE(m_form.IsBuilt());
  m_form.Prepare(&m_owner, Paths());
  EXPECT_TRUE(m_form.IsBuilt());
  EXPECT_EQ(Shape(), kLongNamesShape);
  EXPECT_FALSE(Item({"Rec"})->isExpanded()) << "built anew";
}

// The dialog is centred over the owner passed to Prepare, or over its parent when that owner is
// null. The other window spans x 500..799 and y 300..499, so its centre is (649,399). The parent's
// centre is (499,379). The size stays 360x480 in both cases.
TEST_F(LongNamesFormTest, CentredOverItsOwner) {
  QWidget other;
  other.setGeometry(500, 300, 300, 200);
  other.show();
  for (QWidget* owner : {static_cast<QWidget*>(&other), static_cast<QWidget*>(nullptr)}) {
    SCOPED_TRACE(owner ? "owner" : "the parent");
    const QWidget* expected = owner ? owner : &m_owner;
    m_form.Prepare(owner, Paths());
    m_form.show();
    EXPECT_EQ(m_form.geometry().center(), expected->geometry().center());
    EXPECT_EQ(m_form.size(), QSize(360, 480)) << "the size stays";
    m_form.hide();
  }
}

TEST_F(LongNamesFormTest, PanelKeepsFieldAndButtonsAtItsEdges) {
  Open();
  // The widths grow, shrink below the start and return to it, so the layout must follow in both
  // directions.
  for (const int width : {360, 620, 240, 360}) {
    SCOPED_TRACE(width);
    m_form.resize(width, 420);
    // Lets the resize and layout events run before the geometries are read.
    QApplication::processEvents();
    const QRect panel = m_form.Panel()->rect();
    ASSERT_EQ(panel.width(), m_form.width());
    const QRect field = m_form.LongnameEdit()->geometry();
    const QRect ok = m_form.OkButton()->geometry();
    const QRect cancel = m_form.CancelButton()->geometry();
    // The field keeps 5 pixels on each side. At a width of 620 it spans x 5..614. Cancel keeps 10
    // pixels from the right edge and OK keeps 10 pixels from Cancel.
    EXPECT_EQ(field.left(), 5);
    EXPECT_EQ(field.width(), panel.width() - 10);
    EXPECT_EQ(panel.width() - (cancel.x() + cancel.width()), 10);
    EXPECT_EQ(cancel.x() - (ok.x() + ok.width()), 10);
    EXPECT_EQ(ok.top(), cancel.top());
    EXPECT_GT(ok.top(), field.bottom());
    EXPECT_LE(cancel.bottom(), panel.bottom());
    // The tree ends above the panel.
    EXPECT_LE(m_form.Tree()->geometry().bottom(), m_form.Panel()->geometry().top());
  }
}

// Parents are maroon and leaves navy. A selected leaf is white, but only while the tree has the
// focus. A selected parent is pink while the tree has the focus and maroon otherwise. Each step
// depends on the state left by the step before it.
TEST_F(LongNamesFormTest, TextColoursFollowChildrenSelectionAndFocus) {
  Open();
  m_form.activateWindow();
  QApplication::processEvents();
  // The focus-dependent colours are only seen once the form really is the active window.
  ASSERT_EQ(QApplication::activeWindow(), &m_form);
  QTreeWidgetItem* rec = Item({"Rec"});
  QTreeWidgetItem* calling = Item({"Rec", "callingNumber"});
  QTreeWidgetItem* other = Item({"Other"});
  const QColor maroon(128, 0, 0);
  const QColor navy(0, 0, 128);
  const QColor pink(255, 133, 155);
  const QColor white(255, 255, 255);
  // Reads the item's foreground brush. The painted pixels are checked separately, in
  // SelectedParentIsPaintedInItsItemColour.
  auto colour = [](QTreeWidgetItem* item) { return item->foreground(0).color(); };

  const struct {
    const char* note;
    std::function<void()> act;
    QColor rec, calling, other;
  } steps[] = {
      {"nothing selected", [&] { m_form.OkButton()->setFocus(); }, maroon, navy, navy},
      {"parent selected without focus", [&] { m_form.Tree()->setCurrentItem(rec); }, maroon, navy, navy},
      {"focus to the tree", [&] { m_form.Tree()->setFocus(); }, pink, navy, navy},
      {"leaf selected", [&] { Click(calling); }, maroon, white, navy},
      {"another leaf", [&] { m_form.Tree()->setCurrentItem(other); }, maroon, navy, white},
      {"focus to OK", [&] { m_form.OkButton()->setFocus(); }, maroon, navy, navy},
      {"focus back", [&] { m_form.Tree()->setFocus(); }, maroon, navy, white},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.note);
    step.act();
    QApplication::processEvents();
    EXPECT_EQ(colour(rec), step.rec);
    EXPECT_EQ(colour(calling), step.calling);
    EXPECT_EQ(colour(other), step.other);
  }
  // calledNumber, a parent that is never selected, stays maroon throughout.
  EXPECT_EQ(colour(Item({"Rec", "calledNumber"})), maroon);
}

// Pixels of the node's row painted in a light red: the pink text over the selection, where the
// style's own highlighted text is white and the maroon is dark.
int LongNamesPinkPixels(QTreeWidget* tree, QTreeWidgetItem* item) {
  // visualItemRect is in viewport coordinates, the same as the grabbed viewport image, so the row
  // can be scanned directly.
  const QImage image = tree->viewport()->grab().toImage();
  const QRect row = tree->visualItemRect(item);
  int pink = 0;
  for (int y = row.top(); y <= row.bottom(); ++y) {
    for (int x = row.left(); x <= row.right(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      // Pink (255,133,155) passes with red minus green equal to 122. White has a difference of 0
      // and fails. Maroon has red 128, below 180, and fails.
      if (pixel.red() >= 180 && pixel.red() - pixel.green() >= 40) ++pink;
    }
  }
  return pink;
}

// The item colour must also reach the painting over the selection highlight: pink pixels appear
// while the tree has the focus, and none remain once the focus moves to OK.
TEST_F(LongNamesFormTest, SelectedParentIsPaintedInItsItemColour) {
  Open();
  m_form.activateWindow();
  QTreeWidgetItem* rec = Item({"Rec"});
  m_form.Tree()->setCurrentItem(rec);
  m_form.Tree()->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(m_form.Tree()->hasFocus());
  EXPECT_GT(LongNamesPinkPixels(m_form.Tree(), rec), 0);
  m_form.OkButton()->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(LongNamesPinkPixels(m_form.Tree(), rec), 0);
}

}  // namespace
