#pragma once
// Opens a file or an address with the desktop's default handler.
#include <QUrl>

namespace ui {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual bool Open(const QUrl& url) = 0;
};

}  // namespace ui
