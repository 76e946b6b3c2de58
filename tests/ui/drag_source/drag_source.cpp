// A window that drags the files named on its command line, as a file manager does: the
// real-X scripts press the mouse on it, move to the workbench and release, so a drop
// arrives through the X drag-and-drop protocol rather than as a synthetic event.
#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <cstdio>

namespace {

class DragSource : public QLabel {
 public:
  explicit DragSource(QList<QUrl> urls) : m_urls(std::move(urls)) {
    setWindowTitle(QStringLiteral("Brevik drag source"));
    setText(QStringLiteral("%1 file(s): press here and drag").arg(m_urls.size()));
    setAlignment(Qt::AlignCenter);
    resize(260, 120);
  }

 protected:
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!(event->buttons() & Qt::LeftButton) || m_dragging) return;
    m_dragging = true;
    auto* data = new QMimeData;
    data->setUrls(m_urls);
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    const Qt::DropAction result = drag->exec(Qt::CopyAction);
    // The script reads whether the target took the drop.
    std::printf("drop %s\n", result == Qt::CopyAction ? "accepted" : "refused");
    std::fflush(stdout);
    m_dragging = false;
  }

 private:
  QList<QUrl> m_urls;
  bool m_dragging = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QList<QUrl> urls;
  for (const QString& path : app.arguments().mid(1)) urls << QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
  DragSource source(urls);
  source.show();
  return app.exec();
}
