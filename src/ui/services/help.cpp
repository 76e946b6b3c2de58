#include "ui/services/help.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

#include "ui/services/services.h"

namespace ui {

namespace {

QString& HelpPathOverride() {
  static QString path;
  return path;
}

}  // namespace

QString HelpFilePath() {
  if (!HelpPathOverride().isEmpty()) return HelpPathOverride();
  return QCoreApplication::applicationDirPath() + "/brevik.html";
}

void SetHelpFilePath(const QString& path) {
  HelpPathOverride() = path;
}

bool ShowHelpTopic(viewlogic::HelpContext context) {
  const QString path = HelpFilePath();
  if (!QFileInfo(path).isFile()) {
    ShowError(nullptr, "Helpfile not found !");
    return false;
  }
  QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
  url.setFragment(QString("topic-%1").arg(static_cast<int>(context)));
  if (!Services::Urls().Open(url)) {
    ShowError(nullptr, "Help not available !");
    return false;
  }
  return true;
}

}  // namespace ui
