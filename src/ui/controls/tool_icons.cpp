#include "ui/controls/tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "ui/controls/colours.h"

namespace ui {

namespace {

constexpr int kSize = 32;  // drawn at twice the 16-pixel toolbar size
const QColor kNavy = ToQColor(viewlogic::palette::kNavy);
const QColor kTeal = ToQColor(viewlogic::palette::kTeal);
const QColor kMaroon = ToQColor(viewlogic::palette::kMaroon);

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

// A small tree: a root line with three branches, the last `open` ones drawn open.
void TreeShape(QPainter& p, const QColor& colour) {
  p.setPen(QPen(colour, 2));
  p.drawLine(8, 6, 8, 26);
  for (int y = 10; y <= 26; y += 8) p.drawLine(8, y, 14, y);
  p.setBrush(Qt::white);
  for (int y = 6; y <= 22; y += 8) p.drawRect(15, y, 12, 7);
}

void PlusMinus(QPainter& p, bool plus, const QRect& box) {
  p.setPen(QPen(Qt::darkGray, 2));
  p.setBrush(Qt::white);
  p.drawRect(box);
  p.setPen(QPen(kNavy, 2.5));
  const QPoint c = box.center();
  p.drawLine(c.x() - box.width() / 3, c.y(), c.x() + box.width() / 3, c.y());
  if (plus) p.drawLine(c.x(), c.y() - box.height() / 3, c.x(), c.y() + box.height() / 3);
}

void Funnel(QPainter& p) {
  QPainterPath path;
  path.moveTo(3, 5);
  path.lineTo(29, 5);
  path.lineTo(19, 17);
  path.lineTo(19, 28);
  path.lineTo(13, 24);
  path.lineTo(13, 17);
  path.closeSubpath();
  p.setPen(QPen(kNavy, 2));
  p.setBrush(ToQColor(viewlogic::palette::kSkyBlue));
  p.drawPath(path);
}

void DrawResultIcon(QPainter& p, ToolIconId id) {
  switch (id) {
    case ToolIconId::ResultOpen:
      p.setPen(QPen(QColor(150, 110, 20), 2));
      p.setBrush(QColor(250, 210, 90));
      p.drawRect(3, 9, 26, 19);
      p.drawRect(3, 5, 11, 4);
      return;
    case ToolIconId::ResultSave:
      p.setPen(QPen(kNavy, 2));
      p.setBrush(QColor(90, 110, 170));
      p.drawRoundedRect(3, 3, 26, 26, 3, 3);
      p.setBrush(Qt::white);
      p.drawRect(8, 3, 16, 10);
      p.setBrush(QColor(200, 200, 200));
      p.drawRect(8, 18, 16, 11);
      return;
    case ToolIconId::XmlText:
      Sheet(p);
      Label(p, "<>", kMaroon, 13);
      return;
    case ToolIconId::WebDisplay:
      p.setPen(QPen(kTeal, 2));
      p.setBrush(Qt::white);
      p.drawEllipse(3, 3, 26, 26);
      p.drawEllipse(10, 3, 12, 26);
      p.drawLine(3, 16, 29, 16);
      return;
    case ToolIconId::TreeView:
      TreeShape(p, kNavy);
      return;
    case ToolIconId::InputData:
      Grid(p);
      return;
    case ToolIconId::AddInfo:
      Sheet(p);
      Label(p, "+", kTeal, 20);
      return;
    case ToolIconId::ValueView:
      Label(p, "V", kNavy, 22);
      return;
    case ToolIconId::ExpandAll:
      PlusMinus(p, true, QRect(3, 3, 15, 15));
      PlusMinus(p, true, QRect(14, 14, 15, 15));
      return;
    case ToolIconId::CollapseAll:
      PlusMinus(p, false, QRect(3, 3, 15, 15));
      PlusMinus(p, false, QRect(14, 14, 15, 15));
      return;
    case ToolIconId::ExpandNode:
      PlusMinus(p, true, QRect(7, 7, 18, 18));
      return;
    case ToolIconId::CollapseNode:
      PlusMinus(p, false, QRect(7, 7, 18, 18));
      return;
    case ToolIconId::PreviousMessage:
      Arrow(p, QPointF(16, 28), QPointF(16, 8), kNavy);
      p.setPen(QPen(kNavy, 3));
      p.drawLine(6, 3, 26, 3);
      return;
    case ToolIconId::PreviousNode:
      Arrow(p, QPointF(28, 16), QPointF(8, 16), kTeal);
      return;
    case ToolIconId::NextNode:
      Arrow(p, QPointF(4, 16), QPointF(24, 16), kTeal);
      return;
    case ToolIconId::NextMessage:
      Arrow(p, QPointF(16, 4), QPointF(16, 24), kNavy);
      p.setPen(QPen(kNavy, 3));
      p.drawLine(6, 29, 26, 29);
      return;
    case ToolIconId::GoToMessage:
      Label(p, "#", kNavy, 22);
      return;
    case ToolIconId::Search:
      p.setPen(QPen(kNavy, 3));
      p.setBrush(Qt::white);
      p.drawEllipse(4, 4, 17, 17);
      p.setPen(QPen(kMaroon, 4, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(19, 19, 28, 28);
      return;
    case ToolIconId::GoToMark:
      p.setPen(QPen(Qt::darkGray, 1));
      p.setBrush(ToQColor(viewlogic::palette::kMarkedRowBackground));
      p.drawRect(3, 9, 26, 14);
      Arrow(p, QPointF(8, 16), QPointF(24, 16), kMaroon);
      return;
    case ToolIconId::Filter:
      Funnel(p);
      return;
    case ToolIconId::Asn1Decoder:
      Label(p, "A1", kMaroon, 16);
      return;
    case ToolIconId::Statistic:
      p.setPen(Qt::NoPen);
      p.setBrush(kNavy);
      p.drawRect(5, 16, 6, 13);
      p.setBrush(kTeal);
      p.drawRect(13, 6, 6, 23);
      p.setBrush(kMaroon);
      p.drawRect(21, 11, 6, 18);
      return;
    default:
      return;
  }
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
    case ToolIconId::GridMode:
      Grid(p);
      return;
    case ToolIconId::Decimal:
      Label(p, "10", kNavy, 17);
      return;
    case ToolIconId::Hex:
      Label(p, "16", kNavy, 17);
      return;
    case ToolIconId::Ascii:
      Label(p, "Ab", kTeal, 17);
      return;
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
    case ToolIconId::OpenBerFile:
      // An open folder with the bytes it holds.
      p.setPen(QPen(QColor(150, 110, 20), 2));
      p.setBrush(QColor(250, 210, 90));
      p.drawRect(3, 9, 26, 19);
      p.drawRect(3, 5, 11, 4);
      Label(p, "01", kMaroon, 12, QRect(3, 10, 26, 18));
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
    case ToolIconId::ShowBinary:
      Label(p, "01", kMaroon, 17);
      return;
    case ToolIconId::ShowHex:
      Label(p, "FF", kNavy, 16);
      return;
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
    case ToolIconId::LittleEndian:
      Label(p, "LE", kTeal, 15);
      return;
    case ToolIconId::BigEndian:
      Label(p, "BE", kMaroon, 15);
      return;
    default:
      DrawResultIcon(p, id);
      return;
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
    p.setBrush(ToQColor(viewlogic::palette::kIdentifierOctets));
    p.drawRect(10, 14, 10, 36);
    p.setBrush(ToQColor(viewlogic::palette::kLengthOctets));
    p.drawRect(22, 14, 10, 36);
    p.setBrush(ToQColor(viewlogic::palette::kLightRed));
    p.drawRect(34, 14, 20, 36);
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace ui
