# The widget libraries are many small files, and each one parses the Qt headers again:
# that, not their code, is most of their compile time. A precompiled header of the Qt
# classes nearly every file of a widget library includes is compiled once per library.
include_guard(GLOBAL)

option(BREVIK_UI_PRECOMPILED_HEADERS "Precompile the Qt headers of the widget libraries" ON)

function(brevik_ui_precompiled_headers target)
  if(NOT BREVIK_UI_PRECOMPILED_HEADERS)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE
    <QObject> <QString> <QStringList> <QVariant> <QPointer> <QTimer>
    <QColor> <QFont> <QFontMetrics> <QIcon> <QPainter> <QPixmap> <QEvent> <QKeyEvent> <QMouseEvent>
    <QWidget> <QDialog> <QLabel> <QPushButton> <QToolButton> <QBoxLayout> <QAction>
    <QAbstractItemModel>
    <memory> <string> <vector> <functional> <optional>)
endfunction()
