/*
 * Builds the "Save Decoder Result" dialog: a group of four scope radio buttons, an output format
 * group whose only choice is XML, and OK, Cancel and Help buttons. The scope buttons are stored by
 * the scope's numeric value, so ScopeButton and Scope map between scope and button through
 * kScopeRows. Prepare runs before each exec to enable and select scopes. Each showing then resets
 * the format, centres the dialog on its owner and focuses OK.
 */
#include "ui/viewer/save_dialog_form.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "ui/services/shell_context.h"
#include "viewlogic/help_context.h"

namespace ui {

using viewlogic::SaveScope;

namespace {

constexpr Qt::WindowFlags kToolFlags =
    Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// Each scope's button caption and object name.
struct ScopeRow {
  SaveScope scope;
  const char* caption;
  const char* name;
};
// The buttons appear in this order, and Scope returns the first checked one in this order.
constexpr ScopeRow kScopeRows[] = {
    {SaveScope::All, "all", "All_RadioButton"},
    {SaveScope::Visible, "visible", "Visible_RadioButton"},
    {SaveScope::Current, "current", "Current_RadioButton"},
    {SaveScope::Marked, "marked", "Marked_RadioButton"},
};

}  // namespace

TSaveDialog_Form::TSaveDialog_Form(ShellContext& shell, QWidget* parent) : QDialog(parent, kToolFlags), m_shell(shell) {
  setObjectName(QStringLiteral("SaveDialog_Form"));
  setWindowTitle(QStringLiteral("Save Decoder Result"));
  setModal(true);

  auto* messages = new QGroupBox(QStringLiteral("Messages"), this);
  messages->setObjectName(QStringLiteral("Messages_GroupBox"));
  auto* messageColumn = new QVBoxLayout(messages);
  for (const ScopeRow& row : kScopeRows) {
    auto* button = new QRadioButton(QString::fromLatin1(row.caption), messages);
    button->setObjectName(QString::fromLatin1(row.name));
    messageColumn->addWidget(button);
    // The scope's value indexes m_scope, so every SaveScope value listed here must be below 4, the
    // array's size.
    m_scope[static_cast<std::size_t>(row.scope)] = button;
  }
  // All starts checked, so Scope finds a checked button even before the first Prepare.
  ScopeButton(SaveScope::All)->setChecked(true);

  auto* format = new QGroupBox(QStringLiteral("Output Format"), this);
  format->setObjectName(QStringLiteral("Format_GroupBox"));
  auto* formatColumn = new QVBoxLayout(format);
  m_xml = new QRadioButton(QStringLiteral("XML"), format);
  m_xml->setObjectName(QStringLiteral("XML_RadioButton"));
  m_xml->setChecked(true);
  formatColumn->addWidget(m_xml);
  formatColumn->addStretch(1);

  auto* groups = new QHBoxLayout;
  groups->addWidget(messages);
  groups->addWidget(format);

  m_ok = new QPushButton(QStringLiteral("OK"), this);
  m_ok->setObjectName(QStringLiteral("OK_BitBtn"));
  m_ok->setDefault(true);
  m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
  m_cancel->setObjectName(QStringLiteral("Cancel_BitBtn"));
  m_help = new QPushButton(QStringLiteral("Help"), this);
  m_help->setObjectName(QStringLiteral("Help_BitBtn"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_ok);
  buttons->addWidget(m_cancel);
  buttons->addWidget(m_help);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(groups);
  layout->addLayout(buttons);
  // The size is fixed from the hint computed after the layout is filled.
  setFixedSize(sizeHint());

  // F1 and the Help button open the same help topic.
  const auto showHelp = [this] { m_shell.ShowHelpTopic(viewlogic::HelpContext::SaveDialog); };
  auto* help = new QShortcut(QKeySequence::HelpContents, this);
  connect(help, &QShortcut::activated, this, showHelp);
  connect(m_help, &QPushButton::clicked, this, showHelp);
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// All is never disabled here; only the other three choices follow the counts. The four buttons
// share one group box, so checking the selected one unchecks the rest.
void TSaveDialog_Form::Prepare(const viewlogic::SaveScopeChoice& choice) {
  ScopeButton(SaveScope::Visible)->setEnabled(choice.visibleEnabled);
  ScopeButton(SaveScope::Current)->setEnabled(choice.currentEnabled);
  ScopeButton(SaveScope::Marked)->setEnabled(choice.markedEnabled);
  ScopeButton(choice.selected)->setChecked(true);
}

// If no button is checked, the result is All.
SaveScope TSaveDialog_Form::Scope() const {
  for (const ScopeRow& row : kScopeRows)
    if (ScopeButton(row.scope)->isChecked()) return row.scope;
  return SaveScope::All;
}

void TSaveDialog_Form::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // XML is reselected on every showing.
  m_xml->setChecked(true);
  // Centred on its owner, as a small tool window.
  if (const QWidget* owner = parentWidget()) {
    const QRect frame = owner->frameGeometry();
    move(frame.center() - QPoint(width() / 2, height() / 2));
  }
  m_ok->setFocus();
}

}  // namespace ui
