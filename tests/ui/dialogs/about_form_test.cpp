// The about box with its processor line and version injected, so that no test waits
// for a clock measurement.
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <memory>
#include <ostream>

#include "platform/version_info.h"
#include "recording_services.h"
#include "ui/app/dialogs/about_form.h"
#include "ui/controls/color_button.h"
#include "ui/controls/mouse_sensitive_label.h"

namespace {

using ui::TAboutForm;
using ui::TMouseSensitiveLabel;

// Each test gets a fresh form on a recording shell, with both sources replaced by lambdas that
// read the fixture's fields when called. A test can therefore change `processorLine` or
// `fileVersion` before the first show and see the change. The lambdas capture `this`, and `form`
// is declared last, so the form is destroyed before the shell and the fields its lambdas read.
class AboutFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TAboutForm>(shell);
    // Every call bumps `measurements`, which is how the tests check that the processor line is
    // produced once and not on every showing.
    form->SetProcessorLineSource([this] {
      ++measurements;
      return processorLine;
    });
    form->SetFileVersionSource([this] { return fileVersion; });
  }

  uitest::TestShell shell;
  // A reference into `shell`; it binds correctly only because it is declared after `shell`, which
  // is therefore built first.
  uitest::RecordingUrls& urls = shell.urls;
  int measurements = 0;
  QString processorLine = "on a 'TestVendorId' processor at ~2,394 GHz";
  QString fileVersion = "3.4.5.0";
  std::unique_ptr<TAboutForm> form;
};

// One showing must call the processor source exactly once and copy both injected strings into
// their labels. The title shadow label has to carry the same text as the title.
TEST_F(AboutFormTest, FirstShowFillsVersionAndProcessorLine) {
  form->show();
  EXPECT_EQ(form->TitleText(), "quorvin ASN.1 Decoder");
  EXPECT_EQ(form->findChild<QLabel*>("TitleShadow_Label")->text(), form->TitleText());
  EXPECT_EQ(form->VersionText(), "version " + fileVersion);
  EXPECT_EQ(form->ProcessorText(), processorLine);
  EXPECT_EQ(measurements, 1);
  EXPECT_EQ(form->size(), QSize(526, 374));
  EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_FALSE(form->findChild<QLabel*>("Logo_Image")->pixmap().isNull());
}

// An empty version string is not replaced by anything: the label is the bare prefix, trailing
// space included.
TEST_F(AboutFormTest, ProgramWithoutVersionBlockShowsBareVersionWord) {
  fileVersion.clear();
  form->show();
  EXPECT_EQ(form->VersionText(), "version ");
}

// After a hide, both sources change and the title label is overwritten, then the box is shown
// again. The counter stays at 1 and the old texts remain, so version and processor line are filled
// only on the first showing. The title is restored, so it is written on every showing.
TEST_F(AboutFormTest, LaterShowingsNeitherMeasureAgainNorRefresh) {
  form->show();
  form->hide();
  processorLine = "changed";
  fileVersion = "9.9.9.9";
  form->findChild<QLabel*>("Title_Label")->setText("tampered");
  form->show();
  EXPECT_EQ(measurements, 1);
  EXPECT_EQ(form->ProcessorText(), "on a 'TestVendorId' processor at ~2,394 GHz");
  EXPECT_EQ(form->VersionText(), "version 3.4.5.0");
  EXPECT_EQ(form->TitleText(), "quorvin ASN.1 Decoder");  // the title is set every time
}

// Compares the default source with a direct read of the running test program's version block. The
// final check requires the test binary to carry such a block.
TEST_F(AboutFormTest, DefaultVersionSourceReadsTheProgramsVersionBlock) {
  platform::TMyFileInfo info;
  const bool hasBlock = platform::GetVersionInfo(platform::RunningProgramPath(), info);
  EXPECT_EQ(TAboutForm::RunningFileVersion(), hasBlock ? QString::fromStdString(info.FileVersion) : QString());
  EXPECT_TRUE(hasBlock);
}

// `name` names the test instance, `link` is the object name of the label, and `url` is the address
// expected at the recorder.
struct LinkRow {
  const char* name;
  const char* link;
  const char* url;
};

// Lets gtest print the row's name instead of its raw bytes.
void PrintTo(const LinkRow& row, std::ostream* os) {
  *os << row.name;
}

class AboutLinkTest : public AboutFormTest, public ::testing::WithParamInterface<LinkRow> {
 protected:
  TMouseSensitiveLabel* Link() { return form->findChild<TMouseSensitiveLabel*>(GetParam().link); }
};

TEST_P(AboutLinkTest, ClickOpensTheAddress) {
  form->show();
  // A click at the label's centre must reach the URL recorder exactly once and must leave the box
  // open.
  QTest::mouseClick(Link(), Qt::LeftButton, {}, Link()->rect().center());
  ASSERT_EQ(urls.opened.size(), 1u);
  EXPECT_EQ(urls.opened[0], QUrl(GetParam().url));
  EXPECT_TRUE(form->isVisible());
}

TEST_P(AboutLinkTest, HoverSwitchesBetweenNavyAndOrangeUnderlined) {
  form->show();
  TMouseSensitiveLabel* link = Link();
  struct Step {
    bool enter;
    QColor colour;
    bool underline;
  };
  // Entering a second time after the leave shows that the switch can repeat, and is not a one-time
  // change.
  const Step steps[] = {
      {true, QColor(255, 128, 0), true}, {false, QColor(0, 0, 128), false}, {true, QColor(255, 128, 0), true}};
  EXPECT_EQ(link->TextColour(), QColor(0, 0, 128));
  EXPECT_FALSE(link->font().underline());
  for (const Step& step : steps) {
    if (step.enter) {
      // The enter event is sent straight to the label with local, scene and global positions, so
      // no real pointer movement is involved.
      QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), link->mapToGlobal(QPointF(2, 2)));
      QCoreApplication::sendEvent(link, &enter);
    } else {
      QEvent leave(QEvent::Leave);
      QCoreApplication::sendEvent(link, &leave);
    }
    EXPECT_EQ(link->TextColour(), step.colour);
    EXPECT_EQ(link->font().underline(), step.underline);
    EXPECT_TRUE(link->font().bold());
  }
  EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
}

INSTANTIATE_TEST_SUITE_P(Links, AboutLinkTest,
                         ::testing::Values(LinkRow{"Web", "Web_Label", "https://www.quorvin.com"},
                                           LinkRow{"Contact", "Contact_Label", "https://www.quorvin.com/contact.html"}),
                         [](const auto& info) { return std::string(info.param.name); });

// No showing is needed here, so both link texts are already set when the form is constructed.
TEST_F(AboutFormTest, LinksHaveTheirTexts) {
  EXPECT_EQ(form->ContactLink()->text(), "Contact quorvin");
  EXPECT_EQ(form->WebLink()->text(), TAboutForm::kWebAddress);
}

TEST_F(AboutFormTest, OkClosesTheBox) {
  form->show();
  auto* ok = form->findChild<ui::ColorButton*>("Ok_CoBu");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), "OK");
  // The bar holding OK starts just below the web link.
  EXPECT_GT(ok->mapTo(form.get(), QPoint(0, 0)).y(), form->WebLink()->geometry().bottom());
  // OK both hides the box and sets its result to Accepted.
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), QDialog::Accepted);
}

// Press on the credits label, then deliver the move and release to the form itself. The box must
// shift by exactly the global delta of (30, 20), even though the event's local position is
// relative to the credits label.
TEST_F(AboutFormTest, DraggingTheBackgroundMovesTheBox) {
  form->show();
  // Places the box at a known spot first, so the expected position is derived from a known start.
  form->move(100, 100);
  const QPoint start = form->pos();
  QWidget* credits = form->findChild<QLabel*>("Credits_Label");
  const QPoint local(5, 5);
  const QPointF global = credits->mapToGlobal(QPointF(local));
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(credits, &press);
  const QPointF moved = global + QPointF(30, 20);
  QMouseEvent move(QEvent::MouseMove, credits->mapFromGlobal(moved), moved, Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(form.get(), &move);
  EXPECT_EQ(form->pos(), start + QPoint(30, 20));
  QMouseEvent release(QEvent::MouseButtonRelease, credits->mapFromGlobal(moved), moved, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  // The release ends the drag; nothing is checked after it.
  QCoreApplication::sendEvent(form.get(), &release);
}

}  // namespace
