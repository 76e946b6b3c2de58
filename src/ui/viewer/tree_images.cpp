/*
 * Paints the four tree icons at 32 pixels on transparent pixmaps with antialiasing, then gives
 * them a device pixel ratio of 2 so each shows at 16 logical pixels. TreeImageIcon builds all four
 * in a function-local static array on its first call and afterwards returns references into it.
 * The array is indexed by the numeric value of the TreeImage, so its order must match the enum.
 */
#include "ui/viewer/tree_images.h"

#include <array>

#include <QPainter>
#include <QPixmap>

#include "ui/controls/colours.h"

namespace ui {

namespace {

constexpr int kSize = 32;  // drawn at twice the 16-pixel row image size
const QColor kFolderEdge(128, 96, 0);
const QColor kFolderFace(255, 214, 90);
const QColor kFolderInside(230, 180, 50);
const QColor kBracket = ToQColor(viewlogic::palette::kNavy);
const QColor kBit = ToQColor(viewlogic::palette::kTeal);

// A folder outline filled with the face colour, plus one horizontal line across it.
void ClosedFolder(QPainter& p) {
  p.setPen(QPen(kFolderEdge, 2));
  p.setBrush(kFolderFace);
  p.drawPolygon(QPolygonF({{3, 8}, {12, 8}, {15, 11}, {29, 11}, {29, 27}, {3, 27}}));
  p.drawLine(3, 14, 29, 14);
}

// Draws the back of the folder in the darker inside colour first, so the lid drawn next covers its
// lower part.
void OpenFolder(QPainter& p) {
  p.setPen(QPen(kFolderEdge, 2));
  p.setBrush(kFolderInside);
  p.drawPolygon(QPolygonF({{3, 8}, {12, 8}, {15, 11}, {26, 11}, {26, 16}, {3, 27}}));
  // The lid swings forward over the lower half.
  p.setBrush(kFolderFace);
  p.drawPolygon(QPolygonF({{8, 16}, {31, 16}, {26, 27}, {3, 27}}));
}

// Draws an opening bracket at left and a closing bracket at right; the square cap and miter join
// keep the corners sharp.
void Brackets(QPainter& p, int left, int right) {
  p.setPen(QPen(kBracket, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygon({QPoint(left + 5, 5), QPoint(left, 5), QPoint(left, 27), QPoint(left + 5, 27)}));
  p.drawPolyline(QPolygon({QPoint(right - 5, 5), QPoint(right, 5), QPoint(right, 27), QPoint(right - 5, 27)}));
}

// The closed form has narrow brackets around a single solid block.
void ClosedBits(QPainter& p) {
  Brackets(p, 8, 24);
  p.setPen(Qt::NoPen);
  p.setBrush(kBit);
  p.drawRect(12, 11, 8, 10);
}

// The open form has wide brackets around three small blocks, each 4 pixels wide.
void OpenBits(QPainter& p) {
  Brackets(p, 2, 30);
  p.setPen(Qt::NoPen);
  p.setBrush(kBit);
  for (int x : {7, 14, 21}) p.drawRect(x, 13, 4, 6);
}

QIcon Draw(viewlogic::TreeImage image) {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  {
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (image) {
      case viewlogic::TreeImage::ClosedByte:
        ClosedFolder(painter);
        break;
      case viewlogic::TreeImage::OpenByte:
        OpenFolder(painter);
        break;
      case viewlogic::TreeImage::ClosedBit:
        ClosedBits(painter);
        break;
      case viewlogic::TreeImage::OpenBit:
        OpenBits(painter);
        break;
    }
  }
  // A ratio of 2.0 makes the 32 device pixels cover 16 logical pixels, so the icon stays sharp on
  // high-density screens.
  pixmap.setDevicePixelRatio(2.0);
  return QIcon(pixmap);
}

}  // namespace

const QIcon& TreeImageIcon(viewlogic::TreeImage image) {
  // A function-local static is initialised only once, and in a thread-safe way under C++11, so the
  // drawing runs on the first call only.
  static const std::array<QIcon, 4> icons{Draw(viewlogic::TreeImage::ClosedByte), Draw(viewlogic::TreeImage::OpenByte),
                                          Draw(viewlogic::TreeImage::ClosedBit), Draw(viewlogic::TreeImage::OpenBit)};
  return icons[static_cast<std::size_t>(image)];
}

}  // namespace ui
