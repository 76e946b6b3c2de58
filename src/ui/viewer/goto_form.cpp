#include "ui/viewer/goto_form.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>
#include <optional>

#include "ui/services/help.h"
#include "ui/services/message_service.h"
#include "viewlogic/help_context.h"
#include "viewlogic/result/goto_rules.h"

namespace ui {

namespace {

constexpr Qt::WindowFlags kToolFlags =
    Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// The number field: digits only, so that "3.5" never reads as 35. Any other text stays
// unfinished while typed; a negative number becomes 1, anything else goes back to the
// last number.
class GoToNumberBox : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;

 protected:
  QValidator::State validate(QString& text, int&) const override {
    return viewlogic::GoToFieldAccepts(text.toStdString()) ? QValidator::Acceptable : QValidator::Intermediate;
  }
  void fixup(QString& text) const override {
    const std::optional<std::int32_t> value = viewlogic::GoToFieldValue(text.toStdString(), maximum());
    if (value) text = QString::number(*value);
  }
  int valueFromText(const QString& text) const override {
    return viewlogic::GoToFieldValue(text.toStdString(), maximum()).value_or(value());
  }
};

// Centres a dialog over the window it belongs to.
void CentreOver(QWidget& dialog, const QWidget& owner) {
  const QRect frame = owner.frameGeometry();
  dialog.move(frame.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
}

}  // namespace

TGoTo_Form::TGoTo_Form(QWidget* parent) : QDialog(parent, kToolFlags) {
  setObjectName(QStringLiteral("GoTo_Form"));
  setWindowTitle(QStringLiteral("GoTo Message"));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(QStringLiteral("Message Number"), this);
  m_number = new GoToNumberBox(this);
  m_number->setObjectName(QStringLiteral("Msg_SpinEdit"));
  // The field takes any number and brings it into range itself, as the user types.
  m_number->setRange(0, std::numeric_limits<int>::max());
  m_number->setValue(1);
  label->setBuddy(m_number);
  layout->addWidget(label);
  layout->addWidget(m_number);
  auto* buttons = new QHBoxLayout;
  m_ok = new QPushButton(QStringLiteral("OK"), this);
  m_ok->setObjectName(QStringLiteral("OK_BitBtn"));
  m_ok->setDefault(true);
  m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
  m_cancel->setObjectName(QStringLiteral("Cancel_BitBtn"));
  buttons->addWidget(m_ok);
  buttons->addWidget(m_cancel);
  layout->addLayout(buttons);
  setFixedSize(sizeHint().expandedTo(QSize(200, 0)));

  auto* help = new QShortcut(QKeySequence::HelpContents, this);
  connect(help, &QShortcut::activated, this, [] { ShowHelpTopic(viewlogic::HelpContext::GoTo); });
  connect(m_ok, &QPushButton::clicked, this, &TGoTo_Form::OkClicked);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::close);
  connect(m_number, &QSpinBox::valueChanged, this, &TGoTo_Form::NumberChanged);
}

void TGoTo_Form::OpenFor(GoToDialogTarget* window) {
  if (!window) return;
  QWidget& owner = window->DialogOwner();
  const bool wasVisible = isVisible() && Target() == window;
  if (m_owner != &owner) {
    // A tool window stays above its parent: the dialog follows its target.
    const QPoint at = pos();
    setParent(&owner, kToolFlags);
    move(at);
  }
  m_target = window;
  m_owner = &owner;
  m_top = std::max(window->MessageCount(), 1);
  m_number->setValue(1);
  if (!wasVisible) CentreOver(*this, owner);
  show();
  raise();
  activateWindow();
  m_number->setFocus();
  m_number->selectAll();
}

void TGoTo_Form::TargetClosing(const QWidget* window, QWidget* home) {
  if (m_owner != window && parentWidget() != window) return;
  hide();
  m_target = nullptr;
  m_owner = nullptr;
  // Not freed with the window: the dialog belongs to the program.
  setParent(home, kToolFlags);
}

void TGoTo_Form::NumberChanged(int value) {
  if (value > m_top) m_number->setValue(m_top);
  if (value < 1) m_number->setValue(1);
}

void TGoTo_Form::OkClicked() {
  GoToDialogTarget* target = Target();
  if (!target) return;
  QPointer<TGoTo_Form> self(this);
  const std::string information = target->GoToNumber(m_number->value());
  if (information.empty() || !self || !m_owner) return;
  // Out of the way while the box is up; it would hide the box otherwise.
  const QPoint at = pos();
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  move(screen ? screen->geometry().width() : 10000, at.y());
  ShowInformation(m_owner, QString::fromStdString(information));
  if (self) move(at);
}

}  // namespace ui
