#include "ui/controls/tool_icons.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <array>

// Outside any namespace, as Q_INIT_RESOURCE requires: the images live in a static
// library, whose resource registration the linker would drop unless it is referenced.
static void InitToolIconResources() {
  Q_INIT_RESOURCE(tool_icons);
}

namespace ui {

namespace {

constexpr int kSize = 32;  // rendered at twice the 16-pixel toolbar size

void InitResources() {
  [[maybe_unused]] static const bool registered = (InitToolIconResources(), true);
}

// The SVG file at `path` on a transparent square of `size` pixels; null when there is none.
QPixmap Render(const QString& path, int size) {
  if (!QFile::exists(path)) return QPixmap();
  QSvgRenderer renderer(path);
  if (!renderer.isValid()) return QPixmap();
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  renderer.render(&painter);
  return pixmap;
}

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
  InitResources();
  const QString path = QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name.data(), name.size()));
  QPixmap pixmap = Render(path, kSize);
  if (pixmap.isNull()) return QIcon();
  pixmap.setDevicePixelRatio(2.0);
  return QIcon(pixmap);
}

QIcon ProgramIcon() {
  InitResources();
  QIcon icon;
  for (int size : {16, 32, 48, 64}) icon.addPixmap(Render(QStringLiteral(":/program.svg"), size));
  return icon;
}

}  // namespace ui
