#pragma once
// Test stand-ins for the UI services: they record what the program asked and
// answer from a script, so no test ever blocks on a modal dialog. A TestShell hands
// them to the widgets under test as their shell context.
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "ui/app/shell_owner.h"

namespace uitest {

struct ShownMessage {
  QString text;
  QString caption;
  ui::MessageIcon icon;
  ui::MessageButtons buttons;
};

class RecordingMessages final : public ui::MessageService {
 public:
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
  bool Open(const QUrl& url) override;

  std::vector<QUrl> opened;
  bool result = true;
};

// The stand-ins with the help file, event pump, progress box and flags around them.
class TestShell {
 public:
  TestShell() : m_owner({&messages, &fileDialogs, &urls}) {}
  TestShell(const TestShell&) = delete;
  TestShell& operator=(const TestShell&) = delete;

  ui::ShellContext& Context() { return m_owner.Context(); }
  operator ui::ShellContext&() { return Context(); }
  ui::HelpFile& Help() { return Context().Help(); }
  ui::EventPump& Pump() { return Context().Pump(); }
  platform::ProcessFlags& Flags() { return Context().Flags(); }
  // The services as a main window takes them.
  ui::ShellServices Services() { return {&messages, &fileDialogs, &urls}; }

  RecordingMessages messages;
  ScriptedFileDialogs fileDialogs;
  RecordingUrls urls;

 private:
  ui::ShellOwner m_owner;
};

}  // namespace uitest
