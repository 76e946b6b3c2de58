/*
 * Implements the message, file-dialog and URL services on Qt's standard widgets, and keeps no
 * state between calls. Show builds a QMessageBox from the service's icon and button enums through
 * two translation helpers, then maps the pressed button back to a MessageAnswer. The three
 * file-dialog calls wrap Qt's static dialogs and turn an empty path into no result. Open hands the
 * URL to the desktop.
 */
#include "ui/services/qt_services.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>

namespace ui {

namespace {

// Maps each icon kind to its QMessageBox counterpart; None leaves the switch and gets NoIcon
// below.
QMessageBox::Icon ToQtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return QMessageBox::Ok;
    case MessageButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  // Reached only for a value outside the listed enumerators; such a box shows just OK.
  return QMessageBox::Ok;
}

// Qt's static file dialogs return an empty string when the user cancels, so empty means nothing
// was chosen.
std::optional<QString> Chosen(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  return path;
}

}  // namespace

MessageAnswer QtMessageService::Show(QWidget* parent, const QString& text, const QString& caption, MessageIcon icon,
                                     MessageButtons buttons) {
  QMessageBox box(ToQtIcon(icon), caption, text, ToQtButtons(buttons), parent);
  // exec runs the box modally and returns the standard button that was pressed; Cancel, Yes and No
  // map one to one.
  switch (box.exec()) {
    case QMessageBox::Cancel:
      return MessageAnswer::Cancel;
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    default:
      break;
  }
  return buttons == MessageButtons::Ok         ? MessageAnswer::Ok
         : buttons == MessageButtons::OkCancel ? MessageAnswer::Cancel
                                               : MessageAnswer::No;
}

std::optional<QString> QtFileDialogService::OpenFile(QWidget* parent, const QString& title, const QString& startDir,
                                                     const QString& filter) {
  return Chosen(QFileDialog::getOpenFileName(parent, title, startDir, filter));
}

std::optional<QString> QtFileDialogService::SaveFile(QWidget* parent, const QString& title, const QString& startPath,
                                                     const QString& filter) {
  return Chosen(QFileDialog::getSaveFileName(parent, title, startPath, filter));
}

std::optional<QString> QtFileDialogService::PickFolder(QWidget* parent, const QString& title, const QString& startDir) {
  return Chosen(QFileDialog::getExistingDirectory(parent, title, startDir));
}

bool QtUrlOpener::Open(const QUrl& url) {
  return QDesktopServices::openUrl(url);
}

}  // namespace ui
