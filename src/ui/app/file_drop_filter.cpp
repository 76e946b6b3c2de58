#include "ui/app/file_drop_filter.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "ui/controls/path_panel.h"
#include "ui/mailbox/file_frame.h"
#include "ui/services/shell_context.h"
#include "ui/workbench/asn1_frame.h"

namespace ui {

namespace {

QStringList LocalFiles(const QMimeData* data) {
  QStringList paths;
  if (!data || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  return paths;
}

// Opens once the drop is over, so the drag source is not kept waiting by the decode.
void OpenLater(TASN1_Frame* frame, const QString& path) {
  QTimer::singleShot(0, frame, [frame, path] { frame->OpenFile(path); });
}

}  // namespace

bool FileDropFilter::AcceptDroppedFiles(MessageService& messages, QWidget* target, const QStringList& paths) {
  if (paths.isEmpty()) return false;
  if (target) {
    target->window()->raise();
    target->window()->activateWindow();
  }
  if (paths.size() > 1) ShowWarning(messages, target, "Only one file will be opened", "Pellago");
  // A path is read up to 255 characters, as the drop message carries it.
  const QString first = paths.front().left(255);
  if (!QFileInfo(first).isFile()) {
    ShowError(messages, target, "File could not be opened", "Pellago");
    return false;
  }
  // The ASN.1 input frame opens the file: a result as a result, anything else as BER data.
  for (QWidget* widget = target; widget; widget = widget->parentWidget()) {
    if (auto* fileFrame = qobject_cast<TFile_Frame*>(widget)) {
      if (target == fileFrame->FilePanel()) fileFrame->SetInputFile(first);
      return true;
    }
    if (auto* frame = qobject_cast<TASN1_Frame*>(widget)) {
      OpenLater(frame, first);
      return true;
    }
  }
  // Dropped elsewhere on the main window (its banner, status bar, a border): the window's
  // input frame opens it all the same.
  if (target)
    if (auto* frame = target->window()->findChild<TASN1_Frame*>()) OpenLater(frame, first);
  return true;
}

bool FileDropFilter::eventFilter(QObject* watched, QEvent* event) {
  // A drop reaches the top-level QWindow first and is then passed on to the widget under
  // the pointer; taking it at the window would leave no widget to open the file.
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (LocalFiles(drag->mimeData()).isEmpty()) break;
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QStringList paths = LocalFiles(drop->mimeData());
      if (paths.isEmpty()) break;
      drop->acceptProposedAction();
      AcceptDroppedFiles(m_shell.Messages(), widget, paths);
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace ui
