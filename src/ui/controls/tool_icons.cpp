#include "ui/controls/tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ui {

namespace {

constexpr int kSize = 32;  // drawn at twice the 16-pixel toolbar size
const QColor kNavy(0, 0, 128);
const QColor kTeal(0, 128, 128);
const QColor kMaroon(128, 0, 0);

void Label(QPainter& p, const QString& text, const QColor& colour, int pixelSize,
           const QRect& box = QRect(0, 0, kSize, kSize)) {
  QFont font("DejaVu Sans");
  font.setBold(true);
  font.setPixelSize(pixelSize);
  p.setFont(font);
  p.setPen(colour);
  p.drawText(box, Qt::AlignCenter, text);
}

void Sheet(QPainter& p) {
  p.setPen(QPen(Qt::darkGray, 2));
  p.setBrush(Qt::white);
  p.drawRect(6, 2, 20, 28);
}

void TextLines(QPainter& p, int left, int right) {
  p.setPen(QPen(kNavy, 2));
  for (int y = 8; y <= 24; y += 5) p.drawLine(left, y, right, y);
}

void Grid(QPainter& p) {
  p.setPen(QPen(Qt::darkGray, 2));
  p.setBrush(Qt::white);
  p.drawRect(3, 3, 26, 26);
  p.setPen(QPen(kNavy, 1.5));
  for (int i = 1; i < 3; ++i) {
    p.drawLine(3 + i * 9, 3, 3 + i * 9, 29);
    p.drawLine(3, 3 + i * 9, 29, 3 + i * 9);
  }
}

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour) {
  p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(from, to);
  const QPointF d = (to - from) / std::max(1.0, std::hypot((to - from).x(), (to - from).y()));
  const QPointF n(-d.y(), d.x());
  QPainterPath head;
  head.moveTo(to + d * 4);
  head.lineTo(to - d * 5 + n * 6);
  head.lineTo(to - d * 5 - n * 6);
  head.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(head);
}

void Draw(QPainter& p, ToolIconId id) {
  switch (id) {
    case ToolIconId::TextMode:
      Sheet(p);
      TextLines(p, 10, 22);
      return;
    case ToolIconId::Format:
      Sheet(p);
      p.setPen(QPen(kNavy, 2));
      for (int y = 8; y <= 24; y += 5) p.drawLine(10, y, 22, y);
      Arrow(p, QPointF(2, 16), QPointF(9, 16), kTeal);
      return;
    case ToolIconId::GridMode: Grid(p); return;
    case ToolIconId::Decimal: Label(p, "10", kNavy, 17); return;
    case ToolIconId::Hex: Label(p, "16", kNavy, 17); return;
    case ToolIconId::Ascii: Label(p, "Ab", kTeal, 17); return;
    case ToolIconId::Paste:
      p.setPen(QPen(QColor(120, 80, 20), 2));
      p.setBrush(QColor(210, 170, 100));
      p.drawRoundedRect(4, 5, 20, 25, 3, 3);
      p.setBrush(Qt::white);
      p.setPen(QPen(Qt::darkGray, 2));
      p.drawRect(12, 11, 17, 19);
      p.setPen(QPen(kNavy, 1.5));
      for (int y = 16; y <= 26; y += 5) p.drawLine(15, y, 26, y);
      return;
    case ToolIconId::Clear:
      p.setPen(QPen(kMaroon, 4, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(8, 8, 24, 24);
      p.drawLine(24, 8, 8, 24);
      return;
    case ToolIconId::OpenResult:
      p.setPen(QPen(QColor(150, 110, 20), 2));
      p.setBrush(QColor(250, 210, 90));
      p.drawRect(3, 9, 26, 19);
      p.drawRect(3, 5, 11, 4);
      Label(p, "X", kNavy, 14, QRect(3, 10, 26, 18));
      return;
    case ToolIconId::Settings: {
      p.setPen(QPen(Qt::darkGray, 2));
      p.setBrush(QColor(190, 190, 200));
      for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(16, 16);
        p.rotate(i * 45);
        p.drawRect(-3, -14, 6, 6);
        p.restore();
      }
      p.drawEllipse(QPointF(16, 16), 10, 10);
      p.setBrush(Qt::white);
      p.drawEllipse(QPointF(16, 16), 4, 4);
      return;
    }
    case ToolIconId::Help:
      p.setPen(Qt::NoPen);
      p.setBrush(kNavy);
      p.drawEllipse(2, 2, 28, 28);
      Label(p, "?", Qt::white, 22);
      return;
    case ToolIconId::About:
      p.setPen(Qt::NoPen);
      p.setBrush(kTeal);
      p.drawEllipse(2, 2, 28, 28);
      Label(p, "i", Qt::white, 22);
      return;
    case ToolIconId::Exit:
      p.setPen(QPen(Qt::darkGray, 2));
      p.setBrush(QColor(230, 230, 230));
      p.drawRect(4, 3, 14, 26);
      Arrow(p, QPointF(12, 16), QPointF(24, 16), kMaroon);
      return;
    case ToolIconId::CopyData:
      p.setPen(QPen(Qt::darkGray, 2));
      p.setBrush(Qt::white);
      p.drawRect(3, 3, 16, 20);
      p.drawRect(12, 9, 16, 20);
      TextLines(p, 15, 25);
      return;
    case ToolIconId::ShowBinary: Label(p, "01", kMaroon, 17); return;
    case ToolIconId::ShowHex: Label(p, "FF", kNavy, 16); return;
    case ToolIconId::ByteMode:
      Label(p, "7", kNavy, 13, QRect(0, 0, 16, 32));
      Label(p, "0", kNavy, 13, QRect(16, 0, 16, 32));
      Arrow(p, QPointF(26, 26), QPointF(8, 26), kTeal);
      return;
    case ToolIconId::StreamMode:
      Label(p, "0", kNavy, 13, QRect(0, 0, 16, 32));
      Label(p, "7", kNavy, 13, QRect(16, 0, 16, 32));
      Arrow(p, QPointF(6, 26), QPointF(24, 26), kTeal);
      return;
    case ToolIconId::LittleEndian: Label(p, "LE", kTeal, 15); return;
    case ToolIconId::BigEndian: Label(p, "BE", kMaroon, 15); return;
  }
}

}  // namespace

QIcon ToolIcon(ToolIconId id) {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  {
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    Draw(painter, id);
  }
  pixmap.setDevicePixelRatio(2.0);
  return QIcon(pixmap);
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawRoundedRect(2, 2, 60, 60, 10, 10);
    // Three nested brackets stand for identifier, length and contents.
    p.setBrush(QColor(0xA6, 0xCA, 0xF0));
    p.drawRect(10, 14, 10, 36);
    p.setBrush(QColor(0xC0, 0xDC, 0xC0));
    p.drawRect(22, 14, 10, 36);
    p.setBrush(QColor(0xFF, 0xB9, 0xB9));
    p.drawRect(34, 14, 20, 36);
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace ui
