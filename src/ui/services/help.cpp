#include "ui/services/help.h"

#include "platform/web_assets.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <optional>

#include "ui/services/message_service.h"
#include "ui/services/url_opener.h"

namespace ui {

namespace {

QString RedirectFolder() {
  QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  if (cache.isEmpty()) cache = QDir::tempPath();
  return cache + "/help";
}

// A small page that forwards the browser to `target`, fragment included.
QString RedirectPage(const QUrl& target) {
  // Fully encoded, the address holds no quote, blank, backslash or angle bracket, so it
  // sits unchanged in the script's string; only "&" needs escaping in the attributes.
  const QString address = target.toString(QUrl::FullyEncoded);
  return QString(
             "<!DOCTYPE html>\n"
             "<html><head><meta charset=\"utf-8\">\n"
             "<meta http-equiv=\"refresh\" content=\"0; url=%1\">\n"
             "<script>location.replace(\"%2\");</script>\n"
             "<title>Help</title></head>\n"
             "<body><a href=\"%1\">Help</a></body></html>\n")
      .arg(address.toHtmlEscaped(), address);
}

// The topic's forwarding page, or nothing when it could not be written.
std::optional<QString> WriteRedirectPage(int context, const QUrl& target) {
  const QString folder = RedirectFolder();
  if (!QDir().mkpath(folder)) return std::nullopt;
  // Replaced in one step, so a browser still reading the previous page never sees half of one.
  QSaveFile file(QString("%1/topic-%2.html").arg(folder).arg(context));
  if (!file.open(QIODevice::WriteOnly)) return std::nullopt;
  file.write(RedirectPage(target).toUtf8());
  if (!file.commit()) return std::nullopt;
  return file.fileName();
}

}  // namespace

QString HelpFile::Path() const {
  if (!m_path.isEmpty()) return m_path;
  // Beside the program in a build tree, in share/brevik when installed.
  return QString::fromStdString(platform::SharedFilesDir()) + "brevik.html";
}

bool ShowHelpTopic(const HelpFile& help, MessageService& messages, UrlOpener& urls, viewlogic::HelpContext context) {
  const QString path = help.Path();
  if (!QFileInfo(path).isFile()) {
    ShowError(messages, nullptr, "Helpfile not found !");
    return false;
  }
  QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
  url.setFragment(QString("topic-%1").arg(static_cast<int>(context)));
  // Some desktops' openers drop the fragment of a file address; a page of our own that
  // forwards to the topic keeps it. Without that page the help file still opens, at its top.
  const std::optional<QString> redirect = WriteRedirectPage(static_cast<int>(context), url);
  if (!urls.Open(redirect ? QUrl::fromLocalFile(*redirect) : url)) {
    ShowError(messages, nullptr, "Help not available !");
    return false;
  }
  return true;
}

}  // namespace ui
