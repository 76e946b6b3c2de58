#pragma once
// Watches every widget of the process for dropped files.
#include <QObject>
#include <QStringList>

namespace ui {

class FileDropFilter : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  // The checks a drop of local files goes through; true when the first file exists.
  static bool AcceptDroppedFiles(QWidget* target, const QStringList& paths);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ui
