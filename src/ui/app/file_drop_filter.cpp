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
  // It runs once the drop is over, so the drag source is not kept waiting by the decode.
  for (QWidget* widget = target; widget; widget = widget->parentWidget()) {
    if (auto* fileFrame = qobject_cast<TFile_Frame*>(widget)) {
      if (target == fileFrame->FilePanel()) fileFrame->SetInputFile(first);
      break;
    }
    if (auto* frame = qobject_cast<TASN1_Frame*>(widget)) {
      QTimer::singleShot(0, frame, [frame, first] { frame->OpenFile(first); });
      break;
    }
  }
  return true;
}

bool FileDropFilter::eventFilter(QObject* watched, QEvent* event) {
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
      AcceptDroppedFiles(m_shell.Messages(), qobject_cast<QWidget*>(watched), paths);
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace ui
