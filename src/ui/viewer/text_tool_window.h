#pragma once
// The Value and Additional Info windows: a toolbar of exclusive mode buttons over a
// read-only text area.
#include <QStringList>
#include <vector>

#include "ui/viewer/tool_window.h"
#include "viewlogic/palette.h"

class QPlainTextEdit;
class QToolButton;

namespace ui {

struct ModeButton {
  const char* name;  // object name, e.g. "Hex_TB"
  const char* text;  // caption
  const char* hint;
};

class TTextToolWindow : public TToolWindow {
  Q_OBJECT

 public:
  TTextToolWindow(viewlogic::ToolKind kind, const QString& caption, viewlogic::HelpContext help,
                  const std::vector<ModeButton>& modes, const char* memoName, viewlogic::RgbColour background,
                  QWidget* parent);

  // Shows the text; an empty text empties the area.
  void SetText(const QString& text);
  QString Text() const;
  QPlainTextEdit* Memo() const { return m_memo; }
  QToolButton* ModeButtonAt(int mode) const { return m_modeButtons.at(static_cast<std::size_t>(mode)); }
  // The button that is down.
  int DownMode() const;

 private:
  QPlainTextEdit* m_memo = nullptr;
  std::vector<QToolButton*> m_modeButtons;
};

// `TValue_Form`: the value as hex digits, as text or as ASCII.
class TValue_Form : public TTextToolWindow {
  Q_OBJECT
 public:
  static constexpr int kDefaultWidth = 523;
  static constexpr int kDefaultHeight = 147;
  explicit TValue_Form(QWidget* parent);
};

// `TAddInfo_Form`: the additional information or the description of a node.
class TAddInfo_Form : public TTextToolWindow {
  Q_OBJECT
 public:
  static constexpr int kDefaultWidth = 478;
  static constexpr int kDefaultHeight = 234;
  explicit TAddInfo_Form(QWidget* parent);
};

}  // namespace ui
