#pragma once
// A read-only view of a text file of any size: the file's lines are indexed, not laid
// out, and only the lines in sight are painted. Bytes show as Latin-1 characters.
#include <QAbstractScrollArea>
#include <QString>
#include <QTimer>
#include <cstdint>

#include "viewlogic/textview/line_index.h"
#include "viewlogic/textview/text_selection.h"

class QMenu;

namespace ui {

class LargeTextView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // Copy refuses selections longer than this many characters (about 256 MiB on the
  // clipboard as UTF-16), far beyond the largest result file whole.
  static constexpr int64_t kMaxCopyCharacters = int64_t{128} << 20;

  explicit LargeTextView(QWidget* parent = nullptr);

  // Shows the file from its first line. On failure the view is empty and `error` (when
  // given) names the file and the reason.
  bool LoadFile(const QString& path, QString* error);
  void Clear();

  int LineCount() const;
  QString LineText(int line) const;

  bool HasSelection() const { return !m_selection.Empty(); }
  QString SelectedText() const;
  viewlogic::TextSelection Selection() const { return m_selection; }
  void SetSelection(viewlogic::TextPosition anchor, viewlogic::TextPosition caret);
  viewlogic::TextPosition CaretPosition() const { return m_selection.caret; }
  void SelectAll();
  // Puts the selection on the clipboard; false when nothing is selected or it is
  // longer than kMaxCopyCharacters.
  bool Copy();

  int FirstVisibleLine() const;
  // Lines that fit whole in the viewport (at least one).
  int VisibleLines() const;
  int LineHeight() const { return m_lineHeight; }
  qreal CharWidth() const { return m_charWidth; }
  // Left and right room around the text, as in an editor.
  static constexpr int kMargin = 4;

  // The menu the right button shows: Copy and Select All. The caller owns it.
  QMenu* CreateContextMenu(QWidget* parent);
  // The text position under a point of the viewport.
  viewlogic::TextPosition PositionAt(QPoint viewportPoint) const;

 signals:
  void selectionChanged();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void UpdateMetrics();
  void UpdateScrollBars();
  void MoveCaretTo(viewlogic::TextPosition position, bool extend);
  void EnsureCaretVisible();
  void DragTo(QPoint viewportPoint);
  void AutoScrollStep();
  qreal ScreenX(int64_t screenColumn) const;

  viewlogic::LineIndex m_index;
  viewlogic::TextSelection m_selection;
  int64_t m_wantedScreenColumn = -1;
  int m_lineHeight = 1;
  int m_ascent = 0;
  qreal m_charWidth = 1;
  bool m_dragging = false;
  QPoint m_lastDragPoint;
  QTimer m_autoScroll;
};

}  // namespace ui
