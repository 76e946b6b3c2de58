#pragma once
// Reads the forwarding page that help opens instead of the help file itself.
#include <QString>
#include <QUrl>
#include <optional>

namespace uitest {

struct HelpPage {
  QUrl refreshTarget;  // of the <meta http-equiv="refresh"> element
  QUrl scriptTarget;   // of the script's location.replace call
};

// Nothing when `opened` is not a local file or the page holds neither forward.
std::optional<HelpPage> ReadHelpPage(const QUrl& opened);

}  // namespace uitest
