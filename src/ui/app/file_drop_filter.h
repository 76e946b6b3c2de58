#pragma once
// Watches every widget of the process for dropped files.
#include <QObject>
#include <QStringList>

namespace ui {

class MessageService;
class ShellContext;

class FileDropFilter : public QObject {
  Q_OBJECT
 public:
  explicit FileDropFilter(ShellContext& shell) : m_shell(shell) {}

  // The checks a drop of local files goes through; true when the first file exists.
  static bool AcceptDroppedFiles(MessageService& messages, QWidget* target, const QStringList& paths);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ShellContext& m_shell;
};

}  // namespace ui
