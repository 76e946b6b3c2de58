#pragma once
// What a mailbox frame needs from the window that holds it.
#include <memory>

#include "mail/mailbox.h"
#include "viewlogic/mailbox/mailbox_presenter.h"

class QWidget;

namespace ui {

class ShellContext;

class MailboxFrameHost {
 public:
  virtual ~MailboxFrameHost() = default;
  // The services of the main window that embeds the frame.
  virtual ShellContext& Shell() = 0;
  // The connection values as they stand now.
  virtual viewlogic::MailboxSettings MailboxValues() = 0;
  // The connection values are incomplete: say so, let the user edit them and keep them.
  virtual void AskMailboxSetup(QWidget* over) = 0;
  // The mail client, shared with the frame's worker thread; none when the program has none.
  virtual std::shared_ptr<mail::Mailbox> Mailbox() = 0;
};

}  // namespace ui
