// The workbench opening a 10 MB BER file (the record stream's bytes) until the result
// window has painted its first rows, against berdecode --binary on the same file; and
// opening that file's decoder document (115 MB) the same way.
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
#include "ber/ber_decoder.h"
#include "ber/hex_text.h"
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

// The decoder document of the stream's file, written beside it once.
const std::string& ResultDocumentFile() {
  static const std::string path = [] {
    const std::string name = Shared().dir.path().toStdString() + "/stream.XML";
    const std::string document =
        ber::DecodeBer(ber::BytesToHex(bench::MakeRecordStream(bench::kRecordStreamRecords))).value_or(std::string());
    FILE* out = std::fopen(name.c_str(), "wb");
    std::fwrite(document.data(), 1, document.size(), out);
    std::fclose(out);
    return name;
  }();
  return path;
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

// OpenFile on the file (what Open BER File, a drop and `tsadec FILE` do) up to the
// result window's first painted rows.
void OpenToFirstRows(benchmark::State& state, const std::string& file) {
  auto form = std::make_unique<ui::TKAV_MainForm>(Shared().folders);
  form->show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    const int slot = form->ResultSlotCount();
    if (!form->Asn1Frame()->OpenFile(QString::fromStdString(file)) || form->ResultSlotCount() != slot + 1) {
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

void BM_WorkbenchOpensFile(benchmark::State& state) {
  OpenToFirstRows(state, Shared().file);
}
BENCHMARK(BM_WorkbenchOpensFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A result document opens as a result: no decode, the window loads the file.
void BM_WorkbenchOpensResultDocument(benchmark::State& state) {
  OpenToFirstRows(state, ResultDocumentFile());
}
BENCHMARK(BM_WorkbenchOpensResultDocument)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
