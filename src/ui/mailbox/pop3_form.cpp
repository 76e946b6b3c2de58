/*
 * A top-level "Mail Results" window whose whole client area is one TPop3_Frame. Each time the
 * window is shown, it initialises the frame.
 */
#include "ui/mailbox/pop3_form.h"

#include <QVBoxLayout>

#include "ui/mailbox/pop3_frame.h"

namespace ui {

namespace {
constexpr int kWidth = 373;
constexpr int kHeight = 350;
}  // namespace

TPop3_Form::TPop3_Form(MailboxFrameHost& host, QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("TPop3_Form");
  setWindowTitle("Mail Results");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_frame = new TPop3_Frame(host, this);
  layout->addWidget(m_frame);
  resize(kWidth, kHeight);
}

void TPop3_Form::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Runs after the base handler on every show, not only the first, so reopening the window resets
  // the frame's status.
  m_frame->Initialise();
}

}  // namespace ui
