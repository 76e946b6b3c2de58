// The workbench: folders first, then the application and its main window.
#include "platform/folders.h"
#include "platform/registry.h"
#include "ui/app/main_form.h"
#include "ui/app/tsadec_application.h"

int main(int argc, char** argv) {
  ui::TsadecApplication app(argc, argv);
  platform::AppFolders folders = platform::PrepareAppFolders();
  platform::Registry::FromEnvironment().EnsureUserKey(platform::kKavKey);
  // The application title; a display name would be appended to every caption on X11.
  QApplication::setApplicationName("ASN.1 BER Decoder");
  int status = 0;
  {
    ui::TKAV_MainForm mainForm(std::move(folders));
    mainForm.show();
    status = app.exec();
  }
  // Result windows let go of by the main window are freed by deferred deletion.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return status;
}
