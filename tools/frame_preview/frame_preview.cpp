// Shows one of the main window's hidden frames, or one of its mail windows, on its own
// under a real X server, and tells on standard output where its controls are and what
// the mail window shows, so that a script can drive it with real mouse and keys.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "mail/mailbox.h"
#include "platform/folders.h"
#include "ui/app/dialogs/main_setting_form.h"
#include "ui/app/main_form.h"
#include "ui/controls/path_panel.h"
#include "ui/mailbox/file_frame.h"
#include "ui/mailbox/mail_dialog_form.h"
#include "ui/mailbox/pop3_form.h"
#include "ui/mailbox/pop3_frame.h"
#include "ui/workbench/direct_frame.h"
#include "viewlogic/settings/settings_dialog_rules.h"

namespace {

const char* const kUsage =
    "usage: brevik_frame_preview MODE\n"
    "\n"
    "Shows one part of the workbench's main window on its own, for looking at it and\n"
    "for driving it under a real X server. MODE is one of:\n"
    "  direct        the main window in direct mode\n"
    "  file          the main window in file mode\n"
    "  info          the main window in information mode\n"
    "  mail-results  the \"Mail Results\" window alone\n"
    "  mail-dialog   the mail address dialog alone\n"
    "  remote-settings  the settings dialog on its Remote page, which the program\n"
    "                hides; OK or Cancel ends the program\n"
    "\n"
    "The settings live in a temporary folder removed at exit. Closing the window shown\n"
    "ends the program; so does OK or Cancel in the mail address dialog.\n"
    "\n"
    "Standard output, one line each:\n"
    "  root PATH                the temporary settings folder (Temp/ holds tmp.txt)\n"
    "  place NAME X Y W H       a control's place in its window's client area\n"
    "  ready                    the window is shown and laid out\n"
    "  status TEXT              the Mail Results status, whenever it changes\n"
    "  listed ROWS              a call to the server ended with ROWS rows listed\n"
    "  dialog accepted|rejected the mail address dialog closed\n"
    "  settings accepted|rejected allow-plain-login=0|1  the settings dialog closed\n"
    "\n"
    "The POP3 connection values come from the environment (all optional):\n"
    "  BREVIK_POP3_SERVER, BREVIK_POP3_PORT, BREVIK_POP3_USER, BREVIK_POP3_PASSWORD,\n"
    "  BREVIK_POP3_FILTER (the sender address listed), BREVIK_POP3_TIMEOUT_MS, and\n"
    "  BREVIK_POP3_CA_FILE (a PEM file trusted beside the system's certificates).\n"
    "This is a test tool: the password in an environment variable is visible to other\n"
    "processes of the same user; use it only with test accounts.\n";

// Writes one line and flushes at once, so a script reading through a pipe sees each line as soon
// as it is printed.
void Say(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vprintf(format, arguments);
  va_end(arguments);
  std::putchar('\n');
  std::fflush(stdout);
}

// Tells an unset variable (nullopt) from one set to an empty string.
std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// The program's POP3 client with one more trusted certificate file on every call; the
// main window has no setting for it.
class TrustingMailbox : public mail::Mailbox {
 public:
  TrustingMailbox(std::shared_ptr<mail::Mailbox> inner, std::string caFile)
      : m_inner(std::move(inner)), m_caFile(std::move(caFile)) {}

  mail::ListOutcome List(const mail::Pop3Account& account, const std::string& senderFilter,
                         const mail::ConnectedCallback& connected) override {
    return m_inner->List(Trusting(account), senderFilter, connected);
  }
  mail::DeleteOutcome Delete(const mail::Pop3Account& account, const std::string& uid) override {
    return m_inner->Delete(Trusting(account), uid);
  }

 private:
  // Takes the account by value, so the caller's account is left as it was.
  mail::Pop3Account Trusting(mail::Pop3Account account) const {
    account.extraCaFile = m_caFile;
    return account;
  }

  std::shared_ptr<mail::Mailbox> m_inner;
  std::string m_caFile;
};

// Runs before any window is shown. A variable that is set but empty still overwrites its setting,
// except the CA file.
void UseMailEnvironment(ui::TKAV_MainForm& form) {
  platform::ShellSettings& settings = form.Settings();
  if (auto value = Environment("BREVIK_POP3_SERVER")) settings.remote.popServer = *value;
  if (auto value = Environment("BREVIK_POP3_PORT")) settings.remote.popPort = *value;
  if (auto value = Environment("BREVIK_POP3_USER")) settings.remote.popAccount = *value;
  if (auto value = Environment("BREVIK_POP3_PASSWORD")) settings.remote.popPassword = *value;
  if (auto value = Environment("BREVIK_POP3_FILTER")) settings.remote.popFilter = *value;
  // A value that is not a number becomes 0.
  if (auto value = Environment("BREVIK_POP3_TIMEOUT_MS")) settings.remote.timeoutMs = std::atoi(value->c_str());
  if (auto value = Environment("BREVIK_POP3_CA_FILE"); value && !value->empty()) {
    // Only with a CA file is the form's mailbox swapped for the wrapper around a fresh POP3
    // mailbox.
    form.SetMailbox(std::make_shared<TrustingMailbox>(mail::MakePop3Mailbox(), *value));
  }
}

void Place(const char* name, const QWidget* widget) {
  // Coordinates are relative to the top-level widget, so they leave out the window manager's
  // frame.
  const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
  Say("place %s %d %d %d %d", name, at.x(), at.y(), widget->width(), widget->height());
}

// The tool button that shows a toolbar action.
const QWidget* ButtonOf(const QAction* action) {
  // An action can also be shown by menus and other widgets; the first tool button found is taken.
  // With none, callers print no place line.
  for (QObject* object : action->associatedObjects()) {
    if (auto* button = qobject_cast<QToolButton*>(object)) return button;
  }
  return nullptr;
}

// Ends the event loop when the user closes `window`.
class QuitOnClose : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The close event still goes on to the base filter, so the window closes as usual before the
    // loop ends.
    if (event->type() == QEvent::Close) QCoreApplication::quit();
    return QObject::eventFilter(watched, event);
  }
};

void PlaceDirect(const ui::TDirect_Frame& frame) {
  Place("Text_TB", frame.Text_TB);
  Place("Format_TB", frame.Format_TB);
  Place("Grid_TB", frame.Grid_TB);
  Place("Paste_TB", frame.Paste_TB);
  Place("Clear_TB", frame.Clear_TB);
  Place("Message_CB", frame.Message_CB());
  Place("Data_Memo", frame.Data_Memo());
}

void PlaceMailbox(const ui::TPop3_Frame& frame) {
  if (const QWidget* connect = ButtonOf(frame.Connect_TB())) Place("Connect_TB", connect);
  if (const QWidget* remove = ButtonOf(frame.Delete_TB())) Place("Delete_TB", remove);
  // The viewport leaves out the header and the frame, so the place is the area that holds the
  // rows.
  Place("MailList", frame.MailList()->viewport());
}

// Reports the status and each finished call of a mailbox frame; a call's last status
// comes before its "listed" line.
void WatchMailbox(ui::TPop3_Frame& frame) {
  // Shared by every copy of reportStatus, so the timer and the CallFinished handler compare
  // against the same last printed text.
  auto shown = std::make_shared<QString>();
  auto reportStatus = [&frame, shown] {
    const QString status = frame.StatusText();
    if (status == *shown) return;
    *shown = status;
    Say("status %s", qPrintable(status));
  };
  QObject::connect(&frame, &ui::TPop3_Frame::CallFinished, &frame, [&frame, reportStatus] {
    // Reporting the status first puts a call's last status ahead of its "listed" line.
    reportStatus();
    Say("listed %d", frame.MailList()->topLevelItemCount());
  });
  // Parented to the frame, so the timer goes away with it. It catches status changes while a call
  // is still running.
  auto* poll = new QTimer(&frame);
  QObject::connect(poll, &QTimer::timeout, &frame, reportStatus);
  poll->start(50);
}

}  // namespace

// Exits with 0 for help, 2 for a missing or unknown mode, and 1 when no temporary folder can be
// made.
int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // Any argument count other than one gives an empty mode, which falls through to the usage
  // message.
  const std::string mode = argc == 2 ? argv[1] : "";
  const bool frameMode = mode == "direct" || mode == "file" || mode == "info";
  if (!frameMode && mode != "mail-results" && mode != "mail-dialog" && mode != "remote-settings") {
    std::fputs(kUsage, stderr);
    return 2;
  }

  // Built only after the arguments are checked, so --help and a bad mode need no display.
  QApplication app(argc, argv);
  // The folder is removed when main returns, after the event loop has ended.
  QTemporaryDir root;
  if (!root.isValid()) {
    std::fprintf(stderr, "brevik_frame_preview: no temporary folder: %s\n", qPrintable(root.errorString()));
    return 1;
  }
  platform::AppFolders folders = platform::MakeAppFolders(root.path().toStdString() + "/");
  platform::CreateAppFolders(folders);
  // The root line comes first, before any window exists.
  Say("root %s", qPrintable(root.path()));

  // Built in every mode: in the mail and settings modes it stays hidden but owns the window or
  // dialog shown and the settings it edits.
  ui::TKAV_MainForm form(folders);
  UseMailEnvironment(form);
  QuitOnClose quitOnClose;
  // Left empty in info mode, where the timer prints only "ready".
  std::function<void()> place;

  if (frameMode) {
    form.show();
    if (mode == "direct") {
      form.ShowMode(platform::InputMode::Direct);
      place = [&form] { PlaceDirect(*form.DirectFrame()); };
    } else if (mode == "file") {
      form.ShowMode(platform::InputMode::File);
      place = [&form] {
        Place("Browse_Button", form.FileFrame()->Browse_Button());
        Place("FilePanel", form.FileFrame()->FilePanel());
        PlaceMailbox(*form.FileFrame()->Mailbox());
      };
    } else {
      form.ShowMode(platform::InputMode::Info);
    }
  } else if (mode == "mail-results") {
    ui::TPop3_Form* window = form.MailResultsWindow();
    WatchMailbox(*window->Frame());
    // Only this mode installs the filter; the other modes end through their dialog's finished
    // signal or through Qt's usual quit when the last window closes.
    window->installEventFilter(&quitOnClose);
    window->show();
    place = [window] { PlaceMailbox(*window->Frame()); };
  } else if (mode == "remote-settings") {
    ui::TMainSetting_Form* dialog = form.SettingsDialog();
    dialog->SetOpenOnRemotePage(viewlogic::kOpenRemotePage);
    // The dialog edits the shared settings, not a result window's.
    dialog->SetEditsResultWindow(false);
    QObject::connect(dialog, &QDialog::finished, dialog, [&form](int result) {
      // Read from the form's settings after the dialog has closed, so a script can see whether the
      // checkbox reached the settings.
      Say("settings %s allow-plain-login=%d", result == QDialog::Accepted ? "accepted" : "rejected",
          form.Settings().remote.popAllowPlainLogin ? 1 : 0);
      QCoreApplication::quit();
    });
    dialog->show();
    // The dialog hides its Remote tab again once shown; the preview brings it back.
    QTimer::singleShot(0, dialog, [dialog] {
      // Runs after show has been handled. The first tab widget found is taken, with no check for
      // null.
      auto* pages = dialog->findChild<QTabWidget*>();
      for (int i = 0; i < pages->count(); ++i) {
        // Tabs are found by their visible text; every tab named Remote is shown, and the last of
        // them becomes current.
        if (pages->tabText(i) != "Remote") continue;
        pages->setTabVisible(i, true);
        pages->setCurrentIndex(i);
      }
    });
    place = [dialog] {
      Place("AllowUnencryptedLogin_CheckBox", dialog->findChild<QCheckBox*>("AllowUnencryptedLogin_CheckBox"));
      for (auto* button : dialog->findChildren<QPushButton*>()) {
        // Every push button labelled OK gets a place line.
        if (button->text() == "OK") Place("Ok_Button", button);
      }
    };
  } else {
    ui::TMailDialog_Form* dialog = form.MailDialog();
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog](int result) {
      // The address is printed whether the dialog was accepted or rejected.
      Say("dialog %s address=%s", result == QDialog::Accepted ? "accepted" : "rejected",
          qPrintable(dialog->Address_Edit()->text()));
      QCoreApplication::quit();
    });
    dialog->PrepareForShow();
    dialog->show();
    place = [dialog] {
      Place("Address_Edit", dialog->Address_Edit());
      Place("Subject_Edit", dialog->Subject_Edit());
      Place("Ok_Button", dialog->Ok_Button());
      Place("Cancel_Button", dialog->Cancel_Button());
    };
  }

  // The window manager has placed and sized the window by then.
  QTimer::singleShot(300, &app, [place] {
    // Place lines come before "ready", so a script that waits for "ready" has every place.
    if (place) place();
    Say("ready");
  });
  return app.exec();
}
