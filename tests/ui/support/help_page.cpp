/*
 * Parses a forwarding page written by help. The local file is read as UTF-8, and the targets of
 * its meta refresh element and of its script's location.replace call are each pulled out with a
 * regular expression. Either target alone is enough. Nothing is returned when the URL is not a
 * local file, the file cannot be opened, or neither pattern matches.
 */
#include "help_page.h"

#include <QFile>
#include <QRegularExpression>

namespace uitest {

namespace {

// "&amp;" is replaced last, so "&amp;lt;" becomes the literal "&lt;" and not "<".
QString HtmlUnescaped(QString text) {
  text.replace("&quot;", "\"").replace("&lt;", "<").replace("&gt;", ">");
  return text.replace("&amp;", "&");
}

}  // namespace

std::optional<HelpPage> ReadHelpPage(const QUrl& opened) {
  if (!opened.isLocalFile()) return std::nullopt;
  QFile file(opened.toLocalFile());
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QString page = QString::fromUtf8(file.readAll());
  // The patterns are compiled once and reused. Each capture runs up to the next double quote, so a
  // target containing a raw quote would be cut short.
  static const QRegularExpression refresh(R"re(<meta\s+http-equiv="refresh"\s+content="\d+;\s*url=([^"]*)")re",
                                          QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression script(R"re(location\.replace\("([^"]*)"\))re");
  const QRegularExpressionMatch refreshMatch = refresh.match(page);
  const QRegularExpressionMatch scriptMatch = script.match(page);
  if (!refreshMatch.hasMatch() && !scriptMatch.hasMatch()) return std::nullopt;
  HelpPage result;
  // Only the refresh target is entity-decoded; the script target is taken as written. StrictMode
  // does not repair malformed text, so a wrongly escaped target cannot compare equal to the
  // expected URL.
  if (refreshMatch.hasMatch()) result.refreshTarget = QUrl(HtmlUnescaped(refreshMatch.captured(1)), QUrl::StrictMode);
  if (scriptMatch.hasMatch()) result.scriptTarget = QUrl(scriptMatch.captured(1), QUrl::StrictMode);
  return result;
}

}  // namespace uitest
