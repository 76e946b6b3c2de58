#pragma once
// Test stand-ins for the UI services: they record what the program asked and
// answer from a script, so no test ever blocks on a modal dialog.
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "ui/services/services.h"

namespace uitest {

struct ShownMessage {
  QString text;
  QString caption;
  ui::MessageIcon icon;
  ui::MessageButtons buttons;
};

class RecordingMessages final : public ui::MessageService {
 public:
  RecordingMessages();
  ~RecordingMessages() override;
  ui::MessageAnswer Show(QWidget* parent, const QString& text, const QString& caption, ui::MessageIcon icon,
                         ui::MessageButtons buttons) override;

  std::vector<ShownMessage> shown;
  std::deque<ui::MessageAnswer> answers;  // Ok (or the first button) when empty
  // Runs while a box is up, for tests that look at the windows around it.
  std::function<void(QWidget* parent)> whileShown;
};

struct FileDialogRequest {
  enum Kind { Open, Save, Folder } kind;
  QString title;
  QString start;
  QString filter;
};

class ScriptedFileDialogs final : public ui::FileDialogService {
 public:
  ScriptedFileDialogs();
  ~ScriptedFileDialogs() override;
  std::optional<QString> OpenFile(QWidget* parent, const QString& title, const QString& startDir,
                                  const QString& filter) override;
  std::optional<QString> SaveFile(QWidget* parent, const QString& title, const QString& startPath,
                                  const QString& filter) override;
  std::optional<QString> PickFolder(QWidget* parent, const QString& title, const QString& startDir) override;

  std::vector<FileDialogRequest> requests;
  std::deque<QString> answers;  // an empty answer, or none left, cancels

 private:
  std::optional<QString> Answer(FileDialogRequest request);
};

class RecordingUrls final : public ui::UrlOpener {
 public:
  RecordingUrls();
  ~RecordingUrls() override;
  bool Open(const QUrl& url) override;

  std::vector<QUrl> opened;
  bool result = true;
};

}  // namespace uitest
