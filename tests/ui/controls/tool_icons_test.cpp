// The toolbar images: every image a toolbar asks for, by the result window's command
// table or by name, is an SVG file in the resources that renders to a visible picture.
#include "ui/controls/tool_icons.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <set>
#include <string>
#include <vector>

#include "support/param_names.h"
#include "viewlogic/result/result_commands.h"

namespace tool_icons_test {
namespace {

using viewlogic::CommandInfo;
using viewlogic::ResultCommand;

struct IconRow {
  std::string note;
  std::string name;
};

std::vector<IconRow> Rows() {
  std::vector<IconRow> rows;
  for (std::size_t i = 0; i < viewlogic::kResultCommandCount; ++i) {
    const viewlogic::ResultCommandInfo& info = CommandInfo(static_cast<ResultCommand>(i));
    if (info.buttonName) rows.push_back({std::string("result window ") + info.buttonName, info.icon ? info.icon : ""});
  }
  for (int i = 0; i <= static_cast<int>(ui::ToolIconId::LongName); ++i) {
    const std::string name(ui::ToolIconName(static_cast<ui::ToolIconId>(i)));
    rows.push_back({"tool image " + name, name});
  }
  return rows;
}

class ToolIconTest : public testing::TestWithParam<IconRow> {};

TEST_P(ToolIconTest, ResourceExistsAndRendersAPicture) {
  const IconRow& row = GetParam();
  ASSERT_FALSE(row.name.empty()) << "a toolbar button without an image";
  const QIcon icon = ui::ToolIcon(row.name);
  EXPECT_TRUE(QFile::exists(QStringLiteral(":/icons/%1.svg").arg(QString::fromStdString(row.name))));
  ASSERT_FALSE(icon.isNull());

  // At the toolbars' size on a double-density screen, the full 32 x 32 drawing.
  const QImage image = icon.pixmap(QSize(16, 16), 2.0).toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(image.size(), QSize(32, 32));
  int painted = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) painted += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
  }
  // The smallest drawing, a short text, covers well over 40 of the 1,024 pixels.
  EXPECT_GT(painted, 40);
  EXPECT_LT(painted, image.width() * image.height()) << "no transparent margin: not drawn on the 32-unit square";
}

INSTANTIATE_TEST_SUITE_P(Images, ToolIconTest, testing::ValuesIn(Rows()), testsupport::NoteName());

// An image in the resources that nothing names is dead weight, and a name no file
// answers is a blank button: the two lists agree.
TEST(ToolIconResourcesTest, HoldExactlyTheNamedImages) {
  std::set<std::string> named;
  for (const IconRow& row : Rows()) named.insert(row.name);
  ASSERT_FALSE(ui::ToolIcon(*named.begin()).isNull());  // registers the resources
  std::set<std::string> files;
  for (const QString& file : QDir(QStringLiteral(":/icons")).entryList(QDir::Files)) {
    EXPECT_TRUE(file.endsWith(QLatin1String(".svg"))) << file.toStdString();
    files.insert(file.chopped(4).toStdString());
  }
  EXPECT_EQ(files, named);
}

TEST(ToolIconResourcesTest, UnknownNameGivesNoImage) {
  EXPECT_TRUE(ui::ToolIcon("no_such_image").isNull());
  EXPECT_TRUE(ui::ToolIcon("").isNull());
}

// The program icon is the desktop icon's drawing: navy ground, the identifier, length
// and contents runs in the hex grid's colours.
TEST(ProgramIconTest, RendersTheDesktopIconAtEachSize) {
  const QIcon icon = ui::ProgramIcon();
  ASSERT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
  const QImage image = icon.pixmap(QSize(64, 64)).toImage();
  EXPECT_EQ(image.pixelColor(32, 6), QColor(0x00, 0x00, 0x80));
  EXPECT_EQ(image.pixelColor(15, 32), QColor(0xA6, 0xCA, 0xF0));
  EXPECT_EQ(image.pixelColor(27, 32), QColor(0xC0, 0xDC, 0xC0));
  EXPECT_EQ(image.pixelColor(44, 32), QColor(0xFF, 0xB9, 0xB9));
  EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
}

// Only toolbar buttons show an image; a menu-only command with one would never show it.
TEST(ResultCommandIconsTest, ImageExactlyWhereAButtonIs) {
  for (std::size_t i = 0; i < viewlogic::kResultCommandCount; ++i) {
    const viewlogic::ResultCommandInfo& info = CommandInfo(static_cast<ResultCommand>(i));
    EXPECT_EQ(info.icon != nullptr, info.buttonName != nullptr) << (info.menuName ? info.menuName : "?");
  }
}

}  // namespace
}  // namespace tool_icons_test
