/*
 * Builds the Value and Additional Info dock windows: a toolbar of checkable actions in one
 * exclusive group above a read-only, fixed-font text area. Triggering a mode action reports its
 * index to the owner through ToolWindowModeChosen, and DownMode reads back which button is
 * checked. The two subclasses supply only the caption, the help topic, the mode list, the memo
 * name, the background colour and the default size.
 */
#include "ui/viewer/text_tool_window.h"

#include <QActionGroup>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/controls/colours.h"
#include "ui/controls/fonts.h"
#include "ui/controls/memo_wrap.h"

namespace ui {
namespace {

constexpr int kMemoPointSize = 10;

}  // namespace

TTextToolWindow::TTextToolWindow(viewlogic::ToolKind kind, const QString& caption, viewlogic::HelpContext help,
                                 const std::vector<ModeButton>& modes, const char* memoName,
                                 viewlogic::RgbColour background, QWidget* parent)
    : TToolWindow(kind, caption, help, parent) {
  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* toolbar = new QToolBar(body);
  toolbar->setMovable(false);
  toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto* group = new QActionGroup(this);
  group->setExclusive(true);
  // Only the first mode starts checked; with an empty mode list no buttons are made at all.
  for (std::size_t i = 0; i < modes.size(); ++i) {
    QAction* action = toolbar->addAction(QString::fromLatin1(modes[i].text));
    action->setCheckable(true);
    action->setChecked(i == 0);
    action->setToolTip(QString::fromLatin1(modes[i].hint));
    group->addAction(action);
    // The toolbar creates one QToolButton per action, and naming that button lets tests and
    // lookups find it by its object name.
    auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action));
    button->setObjectName(QString::fromLatin1(modes[i].name));
    m_modeButtons.push_back(button);
    // The index is captured by value, so each lambda keeps its own mode number.
    const int mode = static_cast<int>(i);
    connect(action, &QAction::triggered, this, [this, mode] {
      // With no owner set yet, the choice is dropped; the button stays checked anyway.
      if (Owner()) Owner()->ToolWindowModeChosen(Kind(), mode);
    });
  }
  column->addWidget(toolbar);

  m_memo = new QPlainTextEdit(body);
  m_memo->setObjectName(QString::fromLatin1(memoName));
  m_memo->setReadOnly(true);
  m_memo->setFont(FixedFont(kMemoPointSize));
  m_memo->setWordWrapMode(MemoWrapMode());
  // The scroll bar is always shown, so the text width does not jump when the text grows past one
  // screen.
  m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette palette = m_memo->palette();
  palette.setColor(QPalette::Base, ToQColor(background));
  m_memo->setPalette(palette);
  column->addWidget(m_memo, 1);
  setWidget(body);
}

void TTextToolWindow::SetText(const QString& text) {
  // Empty text goes to clear rather than setPlainText.
  if (text.isEmpty()) {
    m_memo->clear();
    return;
  }
  m_memo->setPlainText(text);
}

QString TTextToolWindow::Text() const {
  return m_memo->toPlainText();
}

// Returns the index of the first checked button, and 0 when none is checked, which includes an
// empty mode list.
int TTextToolWindow::DownMode() const {
  for (std::size_t i = 0; i < m_modeButtons.size(); ++i)
    if (m_modeButtons[i]->isChecked()) return static_cast<int>(i);
  return 0;
}

TValue_Form::TValue_Form(QWidget* parent)
    : TTextToolWindow(viewlogic::ToolKind::Value, QStringLiteral("Value"), viewlogic::HelpContext::ValueWindow,
                      {{"Hex_TB", "Hex", "Hex"}, {"Text_TB", "Text", "Text"}, {"Ascii_TB", "ASCII", "ASCII"}},
                      "Value_Memo", viewlogic::palette::kInfoBackground, parent) {
  setObjectName(QStringLiteral("Value_Form"));
  resize(kDefaultWidth, kDefaultHeight);
}

TAddInfo_Form::TAddInfo_Form(QWidget* parent)
    : TTextToolWindow(viewlogic::ToolKind::AddInfo, QStringLiteral("Additional Info"),
                      viewlogic::HelpContext::AddInfoWindow,
                      {{"Info_TB", "Information", "Show Additional Information"},
                       {"Description_TB", "Description", "Show Description"}},
                      "AddInfo_Memo", viewlogic::palette::kAddInfoBackground, parent) {
  setObjectName(QStringLiteral("AddInfo_Form"));
  resize(kDefaultWidth, kDefaultHeight);
}

}  // namespace ui
