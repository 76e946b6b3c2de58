// The workbench opening a 10 MB BER file (the record stream's bytes) until the result
// window has painted its first rows, against berdecode --binary on the same file.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <memory>
#include <string>
#include <vector>

#include "bench/record_stream.h"
#include "platform/folders.h"
#include "ui/app/main_form.h"
#include "ui/viewer/result_window.h"
#include "ui/workbench/asn1_frame.h"

extern char** environ;

namespace {

// One folder of application data and the stream's file, made once for every benchmark.
struct Fixture {
  Fixture() {
    folders = platform::MakeAppFolders(dir.path().toStdString() + "/");
    platform::CreateAppFolders(folders);
    file = dir.path().toStdString() + "/stream.ber";
    const std::string bytes = bench::MakeRecordStream(bench::kRecordStreamRecords);
    FILE* out = std::fopen(file.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }
  QTemporaryDir dir;
  platform::AppFolders folders;
  std::string file;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_BerdecodeBinary(benchmark::State& state) {
  std::vector<std::string> args = {BERDECODE_PATH, "--binary", Shared().file, "-o", "/dev/null"};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  for (auto _ : state) {
    pid_t child = 0;
    int status = 0;
    if (::posix_spawn(&child, BERDECODE_PATH, nullptr, nullptr, argv.data(), environ) != 0 ||
        ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      state.SkipWithError("berdecode failed");
  }
}
BENCHMARK(BM_BerdecodeBinary)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_WorkbenchOpensFile(benchmark::State& state) {
  auto form = std::make_unique<ui::TKAV_MainForm>(Shared().folders);
  form->show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    const int slot = form->ResultSlotCount();
    if (!form->Asn1Frame()->OpenFile(QString::fromStdString(Shared().file)) || form->ResultSlotCount() != slot + 1) {
      state.SkipWithError("the file did not open");
      break;
    }
    ui::TDecoderResult_Form* window = form->ResultWindow(slot);
    const bool settled = QTest::qWaitFor(
        [&] { return !window || window->Presenter().Loaded() || window->Presenter().Closing(); }, 60000);
    if (!settled || !window || !window->Presenter().Loaded()) {
      state.SkipWithError("the result did not load");
      break;
    }
    // The first rows on screen.
    window->Tree()->viewport()->grab();
    state.PauseTiming();
    form->CloseResultWindow(slot);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  form.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_WorkbenchOpensFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
