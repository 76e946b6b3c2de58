#pragma once
// How the memos of the workbench and its tool windows wrap long lines.
#include <QTextOption>

namespace ui {

// Hex pasted from other tools, and long decimal or bit texts, come as one run without a
// break opportunity. Qt's word wrap looks for the end of that run again on each line it
// makes, which is quadratic in the run's length; breaking anywhere lays it out in one
// pass and cuts a hex text at any digit, which reads as well.
inline QTextOption::WrapMode MemoWrapMode() {
  return QTextOption::WrapAnywhere;
}

}  // namespace ui
