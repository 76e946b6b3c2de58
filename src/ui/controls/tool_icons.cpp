#include "ui/controls/tool_icons.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <array>

#include "ui/controls/colours.h"

// Outside any namespace, as Q_INIT_RESOURCE requires: the images live in a static
// library, whose resource registration the linker would drop unless it is referenced.
static void InitToolIconResources() {
  Q_INIT_RESOURCE(tool_icons);
}

namespace ui {

namespace {

constexpr int kSize = 32;  // rendered at twice the 16-pixel toolbar size

const QColor kNavy = ToQColor(viewlogic::palette::kNavy);

constexpr std::array<std::string_view, static_cast<std::size_t>(ToolIconId::LongName) + 1> kNames{
    "text_mode",   "format",        "grid",        "decimal",       "hex",        "ascii",  "paste",     "clear",
    "open_result", "open_ber_file", "settings",    "help",          "about",      "exit",   "copy_data", "show_binary",
    "show_hex",    "byte_mode",     "stream_mode", "little_endian", "big_endian", "folder", "save",      "long_name",
};

}  // namespace

std::string_view ToolIconName(ToolIconId id) {
  return kNames[static_cast<std::size_t>(id)];
}

QIcon ToolIcon(ToolIconId id) {
  return ToolIcon(ToolIconName(id));
}

// Rendered to one pixmap, as the toolbars show these images at one size: a pixmap
// needs neither the SVG image-format nor the icon-engine plugin at run time.
QIcon ToolIcon(std::string_view name) {
  [[maybe_unused]] static const bool registered = (InitToolIconResources(), true);
  QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name.data(), name.size())));
  if (!renderer.isValid()) return QIcon();
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  {
    QPainter painter(&pixmap);
    renderer.render(&painter);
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
