// Takes screenshots of the workbench's windows in their main states, for people to
// look at: run it under a real X server (xvfb-run) with an output folder.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdio>

#include "mail/mailbox.h"
#include "platform/folders.h"
#include "ui/app/dialogs/about_form.h"
#include "ui/app/dialogs/main_setting_form.h"
#include "ui/app/main_form.h"
#include "ui/app/shell_owner.h"
#include "ui/mailbox/mail_dialog_form.h"
#include "ui/mailbox/pop3_form.h"
#include "ui/mailbox/pop3_frame.h"
#include "ui/viewer/result_window.h"
#include "ui/workbench/asn1_frame.h"
#include "ui/workbench/asn1_toolbar.h"
#include "ui/workbench/asn1_value_page.h"
#include "ui/workbench/button_frame.h"
#include "ui/workbench/direct_frame.h"
#include "viewlogic/result/result_commands.h"

namespace {

// A self-signed certificate's first bytes, as a user would paste them.
const char* const kSampleHex =
    "30 82 01 0A 02 82 01 01 00 C4 1A 7B 3E 9D 02 03 01 00 01\n"
    "30 0D 06 09 2A 86 48 86 F7 0D 01 01 0B 05 00 30 1E 17 0D\n"
    "32 36 31 32 31 33 30 30 30 30 30 30 5A 17 0D 32 37 31 32\n"
    "31 33 30 30 30 30 30 30 5A 0C 0B 42 72 65 76 69 6B 20 54 65 73 74\n";

void Settle() {
  // Five rounds of events with 40 ms pauses, about 200 ms in all, so layout and painting are done
  // before a grab.
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::processEvents();
    QThread::msleep(40);
  }
}

// A fresh self-signed certificate from openssl, as spaced hex; empty without openssl.
QString CertificateHex(const QString& folder) {
  const QString key = folder + "/key.pem", cert = folder + "/cert.der";
  QProcess openssl;
  // The key and certificate files are written to the given folder.
  openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-outform", "DER", "-out",
                            cert, "-days", "365", "-subj", "/C=NO/O=quorvin/CN=Brevik Test"});
  // If openssl cannot start, takes more than 30 s or fails, the result is empty and the
  // certificate shot is skipped.
  if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) return {};
  QFile file(cert);
  if (!file.open(QIODevice::ReadOnly)) return {};
  // Hex digits are ASCII, so Latin-1 reads them as they are; bytes are separated by spaces and
  // upper-cased like kSampleHex.
  return QString::fromLatin1(file.readAll().toHex(' ').toUpper());
}

// The direct-mode frame shown on its own, as a window, with its paste file in `tempDir`.
class DirectShotHost : public ui::DirectFrameHost {
 public:
  explicit DirectShotHost(std::string tempDir) : m_tempDir(std::move(tempDir)) {}
  // Each host has a shell of its own, apart from the main form's.
  ui::ShellContext& Shell() override { return m_shell.Context(); }
  std::string TempDir() const override { return m_tempDir; }

 private:
  ui::ShellOwner m_shell;
  std::string m_tempDir;
};

// Three result mails of the filter's sender, as a server would list them.
class ShotMailbox : public mail::Mailbox {
 public:
  mail::ListOutcome List(const mail::Pop3Account&, const std::string& senderFilter,
                         const mail::ConnectedCallback& connected) override {
    // The four is reported on connecting, and the outcome reports the same count for messages on
    // the server, while only three mails are listed.
    connected(4);
    mail::ListOutcome outcome;
    outcome.messagesOnServer = 4;
    for (int day = 1; day <= 3; ++day) {
      const std::string uid = "result-" + std::to_string(day);
      // Each mail is dated one day (86400 s) after the one before, at the same 9-hour offset; the
      // sender is the filter itself, so every row passes it.
      outcome.mails.push_back({day, uid, senderFilter, 1780300800 + day * 86400 + 3600 * 9,
                               "Decoder result " + std::to_string(day),
                               "http://results.brevik.example/" + uid + ".xml"});
    }
    return outcome;
  }
  // Deleting always returns an empty outcome.
  mail::DeleteOutcome Delete(const mail::Pop3Account&, const std::string&) override { return {}; }
};

void Shoot(QWidget* window, const QString& folder, const char* name) {
  Settle();
  const QRect frame = window->frameGeometry();
  // Grabs the screen area of the frame geometry, so the shot includes the window manager's
  // decorations.
  const QPixmap shot =
      QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  const QString path = folder + "/" + name + ".png";
  // A failed save is reported and the run goes on with the next shot.
  if (!shot.save(path))
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  else
    std::printf("%s\n", qPrintable(path));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // QApplication is built before this check, so even the usage message needs a display.
  if (argc < 2) {
    std::fprintf(stderr, "usage: tsadec_screenshots OUTPUT_FOLDER\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  // Creates any missing parent folders; a failure shows up later as "cannot write" lines.
  QDir().mkpath(out);
  QTemporaryDir root;
  platform::AppFolders folders = platform::MakeAppFolders(root.path().toStdString() + "/");
  platform::CreateAppFolders(folders);

  {
    // Scoped, so the frame and its host are destroyed before the main form is made.
    DirectShotHost host(folders.tempDir);
    ui::TDirect_Frame direct(host);
    direct.setWindowTitle("Direct Mode");
    direct.resize(520, 560);
    direct.show();
    QGuiApplication::clipboard()->setText(kSampleHex);
    // Paste reads the system clipboard that was just set.
    direct.Paste_TB->click();
    Shoot(&direct, out, "direct_text");
    direct.Format_TB->click();
    Shoot(&direct, out, "direct_formatted");
    direct.Grid_TB->click();
    Shoot(&direct, out, "direct_grid");
    // 70000 characters is the large-paste case.
    QGuiApplication::clipboard()->setText(QString(70000, 'A'));
    direct.Paste_TB->click();
    Shoot(&direct, out, "direct_large_paste");
  }

  ui::TKAV_MainForm form(folders);
  form.show();
  ui::TASN1_Frame* frame = form.Asn1Frame();
  frame->Data_Memo()->setPlainText(kSampleHex);
  Shoot(&form, out, "main_data_text");

  // Grid first, then Hex and Ascii on top of it, so the third shot shows all three.
  frame->Toolbar()->Grid_TB->click();
  Shoot(&form, out, "main_data_grid");
  frame->Toolbar()->Hex_TB->click();
  frame->Toolbar()->Ascii_TB->click();
  Shoot(&form, out, "main_data_grid_hex_ascii");

  // The value page converts the typed bytes as an object identifier once DecodeCommand runs.
  frame->PageControl()->setCurrentIndex(ui::TASN1_Frame::ValuePage);
  frame->ValuePageWidget()->SelectConverter(viewlogic::ValueConverter::ObjectId);
  frame->ValuePageWidget()->Input_Edit()->setPlainText("2A 86 48 86 F7 0D 01 01 0B");
  frame->DecodeCommand();
  Shoot(&form, out, "main_value");

  ui::TMainSetting_Form* settings = form.SettingsDialog();
  // First shot: the dialog for the shared settings.
  settings->SetEditsResultWindow(false);
  settings->PrepareForShow();
  settings->show();
  Shoot(settings, out, "settings_global");
  settings->hide();
  // The dialog then edits this local copy of the display settings; it lives until main returns, so
  // the pointer passed next stays valid.
  platform::WindowDisplaySettings window = platform::DisplaySettingsFrom(form.Settings());
  settings->SetEditsResultWindow(true);
  settings->SetTargetWindow(&window);
  settings->PrepareForShow();
  settings->show();
  Shoot(settings, out, "settings_window");
  settings->hide();

  ui::TAboutForm* about = form.AboutBox();
  about->PrepareForShow();
  about->show();
  Shoot(about, out, "about");
  about->hide();
  const QString certificate = CertificateHex(root.path());
  // Without openssl there is no certificate, so no decode and no result shot.
  if (!certificate.isEmpty()) {
    form.Settings().maxPDULength = 100000;
    frame->PageControl()->setCurrentIndex(ui::TASN1_Frame::DataStreamPage);
    frame->Data_Memo()->setPlainText(certificate);
    frame->ButtonFrame()->Decode_BitBtn()->click();
    // Null when decoding opened no window; the shot is then skipped.
    if (ui::TDecoderResult_Form* result = form.ResultWindow(0)) {
      // Waits up to 100 rounds of Settle, about 20 s, and shoots even if loading has not finished.
      for (int i = 0; i < 100 && !result->Presenter().Loaded(); ++i) Settle();
      result->RunCommand(ui::ResultCommand::ExpandAll);
      Shoot(result, out, "result_certificate");
    }
  }

  // The family's other modes, which the program itself never shows.
  form.CloseAllResultWindows();
  // With the result windows closed, raising keeps the form on top for the next grabs.
  form.raise();
  form.ShowMode(platform::InputMode::File);
  Shoot(&form, out, "file_frame");
  form.ShowMode(platform::InputMode::Info);
  Shoot(&form, out, "info_frame");
  // Back to the mode the form was in before these two shots.
  form.ShowMode(platform::InputMode::Asn1);

  platform::ShellSettings& values = form.Settings();
  values.remote.popServer = "pop.brevik.example";
  values.remote.popPort = "995";
  values.remote.popAccount = "results";
  values.remote.popPassword = "not-used";
  values.remote.popFilter = "results@brevik.example";
  // The fixed mailbox ignores the account, so the server, account and password set above are only
  // shown, never used.
  form.SetMailbox(std::make_shared<ShotMailbox>());
  ui::TPop3_Form* mailResults = form.MailResultsWindow();
  mailResults->show();
  mailResults->Frame()->ConnectCommand();
  // Waits while the call is busy, at most 100 rounds of Settle.
  for (int i = 0; i < 100 && mailResults->Frame()->Busy(); ++i) Settle();
  QTreeWidget* mails = mailResults->Frame()->MailList();
  // Selects the last listed mail so the shot shows a selected row.
  mails->setCurrentItem(mails->topLevelItem(mails->topLevelItemCount() - 1));
  Shoot(mailResults, out, "mail_results");
  mailResults->hide();

  // Set before the dialog is prepared and shown.
  values.remote.mailAddress = "results@brevik.example";
  values.remote.mailSubject = "Decoder result";
  ui::TMailDialog_Form* mailDialog = form.MailDialog();
  mailDialog->PrepareForShow();
  mailDialog->show();
  Shoot(mailDialog, out, "mail_dialog");
  mailDialog->hide();
  // Returns without entering the event loop; the temporary folder is removed on the way out.
  return 0;
}
