// The workbench: folders first, then the application and its main window.
#include <QStringList>
#include <QTimer>
#include <iostream>
#include <string>
#include <vector>

#include "platform/folders.h"
#include "platform/registry.h"
#include "ui/app/command_line.h"
#include "ui/app/main_form.h"
#include "ui/app/tsadec_application.h"

namespace {

std::vector<std::string> Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

}  // namespace

int main(int argc, char** argv) {
  // Help and version come before the application object, which needs a display.
  const ui::TsadecCommandLine early = ui::ParseTsadecCommandLine(Arguments(argc, argv));
  if (early.action == ui::TsadecCommandLine::Action::Help) {
    std::cout << ui::TsadecUsageText();
    return 0;
  }
  if (early.action == ui::TsadecCommandLine::Action::Version) {
    std::cout << ui::TsadecVersionLine();
    return 0;
  }
  // An unknown option is reported without a display too; Qt's own options are judged
  // by Qt once its application object exists.
  if (early.action == ui::TsadecCommandLine::Action::Error) {
    const ui::TsadecCommandLine withoutQt = ui::ParseTsadecCommandLine(ui::WithoutQtOptions(Arguments(argc, argv)));
    if (withoutQt.action == ui::TsadecCommandLine::Action::Error) {
      std::cerr << "tsadec: " << withoutQt.error << '\n';
      return ui::kTsadecExitUsage;
    }
  }
  ui::TsadecApplication app(argc, argv);
  // QApplication has taken its own options out of argv by now.
  const ui::TsadecCommandLine line = ui::ParseTsadecCommandLine(Arguments(argc, argv));
  if (line.action == ui::TsadecCommandLine::Action::Error) {
    std::cerr << "tsadec: " << line.error << '\n';
    return ui::kTsadecExitUsage;
  }
  platform::AppFolders folders = platform::PrepareAppFolders();
  platform::Registry::FromEnvironment().EnsureUserKey(platform::kKavKey);
  // The application title; a display name would be appended to every caption on X11.
  QApplication::setApplicationName("ASN.1 BER Decoder");
  // Lets the desktop match the windows to the installed entry and its icon.
  QGuiApplication::setDesktopFileName("org.quorvin.brevik");
  int status = 0;
  {
    ui::TKAV_MainForm mainForm(std::move(folders));
    mainForm.show();
    // Files named on the command line ("Open with" of a file manager) open as a drop would.
    QStringList files;
    for (const std::string& file : line.files) files << QString::fromLocal8Bit(file.c_str());
    QTimer::singleShot(0, &mainForm, [&mainForm, files] { mainForm.OpenFiles(files); });
    status = app.exec();
  }
  // Result windows let go of by the main window are freed by deferred deletion.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return status;
}
