#pragma once
// Modal message boxes go through this interface so that tests can answer them
// and read their text and caption.
#include <QString>

class QWidget;

namespace ui {

enum class MessageIcon { None, Error, Warning, Information, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

class MessageService {
 public:
  virtual ~MessageService() = default;
  virtual MessageAnswer Show(QWidget* parent, const QString& text, const QString& caption, MessageIcon icon,
                             MessageButtons buttons) = 0;
};

// Shorthands for the one-button boxes, each with its icon and a default caption.
void ShowError(MessageService& messages, QWidget* parent, const QString& text, const QString& caption = "Error");
void ShowWarning(MessageService& messages, QWidget* parent, const QString& text, const QString& caption = "Warning");
void ShowInformation(MessageService& messages, QWidget* parent, const QString& text,
                     const QString& caption = "Information");

// Transitional: the boxes through the shell the last opened window was handed, for the
// dialogs that do not take a shell context yet.
void ShowError(QWidget* parent, const QString& text, const QString& caption = "Error");
void ShowInformation(QWidget* parent, const QString& text, const QString& caption = "Information");

}  // namespace ui
