/*
 * Declares the Qt implementations of the three service interfaces; each class is final, holds no
 * data and overrides every method of its interface.
 */
#pragma once
// The services as the running program provides them, with Qt's own dialogs.
#include "ui/services/file_dialog_service.h"
#include "ui/services/message_service.h"
#include "ui/services/url_opener.h"

namespace ui {

// Answers through a modal QMessageBox built for each call.
class QtMessageService final : public MessageService {
 public:
  MessageAnswer Show(QWidget* parent, const QString& text, const QString& caption, MessageIcon icon,
                     MessageButtons buttons) override;
};

// Each method yields nothing when the user cancels the dialog.
class QtFileDialogService final : public FileDialogService {
 public:
  std::optional<QString> OpenFile(QWidget* parent, const QString& title, const QString& startDir,
                                  const QString& filter) override;
  std::optional<QString> SaveFile(QWidget* parent, const QString& title, const QString& startPath,
                                  const QString& filter) override;
  std::optional<QString> PickFolder(QWidget* parent, const QString& title, const QString& startDir) override;
};

// Reports whether the desktop accepted the URL.
class QtUrlOpener final : public UrlOpener {
 public:
  bool Open(const QUrl& url) override;
};

}  // namespace ui
