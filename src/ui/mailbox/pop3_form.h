#pragma once
// "Mail Results": a window that holds a mailbox frame.
#include <QWidget>

namespace ui {

class MailboxFrameHost;
class TPop3_Frame;

class TPop3_Form : public QWidget {
  Q_OBJECT
 public:
  explicit TPop3_Form(MailboxFrameHost& host, QWidget* parent = nullptr);
  TPop3_Frame* Frame() const { return m_frame; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TPop3_Frame* m_frame;
};

}  // namespace ui
