#include "recording_services.h"

namespace uitest {

ui::MessageAnswer RecordingMessages::Show(QWidget* parent, const QString& text, const QString& caption,
                                          ui::MessageIcon icon, ui::MessageButtons buttons) {
  // The box is recorded before whileShown runs, so that hook already finds it in shown.
  shown.push_back({text, caption, icon, buttons});
  if (whileShown) whileShown(parent);
  if (!answers.empty()) {
    const ui::MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  // The default follows the buttons: Ok and OkCancel give Ok, and any other set, such as YesNo,
  // gives Yes.
  return buttons == ui::MessageButtons::Ok || buttons == ui::MessageButtons::OkCancel ? ui::MessageAnswer::Ok
                                                                                      : ui::MessageAnswer::Yes;
}

// An empty queue and an empty string both return nullopt, which the caller sees as a cancelled
// dialog. An empty answer is still consumed.
std::optional<QString> ScriptedFileDialogs::Answer(FileDialogRequest request) {
  requests.push_back(std::move(request));
  if (answers.empty()) return std::nullopt;
  const QString answer = answers.front();
  answers.pop_front();
  if (answer.isEmpty()) return std::nullopt;
  return answer;
}

std::optional<QString> ScriptedFileDialogs::OpenFile(QWidget*, const QString& title, const QString& startDir,
                                                     const QString& filter) {
  return Answer({FileDialogRequest::Open, title, startDir, filter});
}

std::optional<QString> ScriptedFileDialogs::SaveFile(QWidget*, const QString& title, const QString& startPath,
                                                     const QString& filter) {
  return Answer({FileDialogRequest::Save, title, startPath, filter});
}

std::optional<QString> ScriptedFileDialogs::PickFolder(QWidget*, const QString& title, const QString& startDir) {
  // A folder pick has no filter, so that field stays empty.
  return Answer({FileDialogRequest::Folder, title, startDir, {}});
}

// The URL is recorded even when result is false, so a failing open is still counted.
bool RecordingUrls::Open(const QUrl& url) {
  opened.push_back(url);
  return result;
}

}  // namespace uitest
