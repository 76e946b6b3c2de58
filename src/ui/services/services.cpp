#include "ui/services/services.h"

#include "ui/services/qt_services.h"

namespace ui {

namespace {

MessageService* installedMessages = nullptr;
FileDialogService* installedFileDialogs = nullptr;
UrlOpener* installedUrls = nullptr;

}  // namespace

MessageService& Services::Messages() {
  static QtMessageService qtService;
  return installedMessages ? *installedMessages : qtService;
}

FileDialogService& Services::FileDialogs() {
  static QtFileDialogService qtService;
  return installedFileDialogs ? *installedFileDialogs : qtService;
}

UrlOpener& Services::Urls() {
  static QtUrlOpener qtService;
  return installedUrls ? *installedUrls : qtService;
}

void Services::SetMessages(MessageService* service) {
  installedMessages = service;
}
void Services::SetFileDialogs(FileDialogService* service) {
  installedFileDialogs = service;
}
void Services::SetUrls(UrlOpener* service) {
  installedUrls = service;
}

void ShowError(QWidget* parent, const QString& text, const QString& caption) {
  Services::Messages().Show(parent, text, caption, MessageIcon::Error, MessageButtons::Ok);
}

void ShowWarning(QWidget* parent, const QString& text, const QString& caption) {
  Services::Messages().Show(parent, text, caption, MessageIcon::Warning, MessageButtons::Ok);
}

void ShowInformation(QWidget* parent, const QString& text, const QString& caption) {
  Services::Messages().Show(parent, text, caption, MessageIcon::Information, MessageButtons::Ok);
}

}  // namespace ui
