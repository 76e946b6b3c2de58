// The result window on the record stream's document: from creation to the first
// painted rows, beside the core model's own load; and Expand All on 500 records
// and on deep nesting.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>

#include "bench/record_stream.h"
#include "ber/ber_decoder.h"
#include "ber/hex_text.h"
#include "platform/shell_settings.h"
#include "result/filters.h"
#include "result/node_tree.h"
#include "result/result_document.h"
#include "ui/app/shell_owner.h"
#include "ui/viewer/progress_window.h"
#include "ui/viewer/result_command_bar.h"
#include "ui/viewer/result_dialog_targets.h"
#include "ui/viewer/result_filter_controls.h"
#include "ui/viewer/result_tree_model.h"
#include "ui/viewer/result_window.h"
#include "ui/viewer/result_window_host.h"
#include "ui/viewer/search_form.h"

namespace {

class BenchHost : public ui::ResultWindowHost {
 public:
  void HandleShellMessage(ui::ShellMessageId, uint32_t, int32_t) override {}
  void ReleaseResultSlot(int, const QWidget*) override {}
  void ShowAsn1Value(bool, const std::string&) override {}
  ui::ShellContext& Shell() override { return shell.Context(); }
  bool EditWindowSettings(platform::WindowDisplaySettings&, bool&) override { return false; }
  void SetSettingsDocumentControls(bool, bool) override {}
  void ShowAboutBox() override {}
  void RaiseSharedDialogs() override {}
  QWidget* MainWindow() override { return nullptr; }
  void OpenGoTo(ui::TDecoderResult_Form&) override {}
  void ResultWindowClosing(ui::TDecoderResult_Form&) override {}
  std::string ChooseLongName(QWidget*, const result::NamePaths&) override { return {}; }
  void LongNamesOutdated() override {}
  int& FilterStartTab() override { return filterStartTab; }
  platform::Registry HistoryRegistry() override { return platform::Registry("", ""); }
  ui::ExportFolders ExportPaths() override { return {}; }
  int filterStartTab = 0;

  ui::ShellOwner shell;
};

QTemporaryDir& Folder() {
  static QTemporaryDir folder;
  return folder;
}

// The decoder document of the first `records` records, written once as a file.
std::string RecordDocumentFile(int records) {
  static std::map<int, std::string> files;
  std::string& path = files[records];
  if (!path.empty()) return path;
  const std::string document =
      ber::DecodeBer(ber::BytesToHex(bench::MakeRecordStream(static_cast<std::size_t>(records))))
          .value_or(std::string());
  path = Folder().filePath(QStringLiteral("%1.XML").arg(records)).toStdString();
  std::ofstream(path, std::ios::binary) << document;
  return path;
}

// The decoder document of `30 80` x depth then `00 00` x depth, written once as a file.
std::string NestedDocumentFile(int depth) {
  static std::map<int, std::string> files;
  std::string& path = files[depth];
  if (!path.empty()) return path;
  const std::string document =
      ber::DecodeBer(ber::BytesToHex(bench::MakeNestedIndefinite(static_cast<std::size_t>(depth))))
          .value_or(std::string());
  path = Folder().filePath(QStringLiteral("nested%1.XML").arg(depth)).toStdString();
  std::ofstream(path, std::ios::binary) << document;
  return path;
}

double ResidentMiB() {
  long pages = 0;
  long resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Counts paints of a widget (and its children) after arming.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

void BM_CoreModelLoad(benchmark::State& state) {
  const std::string path = RecordDocumentFile(static_cast<int>(state.range(0)));
  double residentDelta = 0;
  for (auto _ : state) {
    const double before = ResidentMiB();
    result::ResultDocument document;
    benchmark::DoNotOptimize(document.LoadResult(path));
    // The first pass shows the growth; the following ones reuse the freed heap.
    residentDelta = std::max(residentDelta, ResidentMiB() - before);
  }
  state.counters["rss_delta_MiB"] = residentDelta;
}
BENCHMARK(BM_CoreModelLoad)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Creation, first show, load under the progress window, and the first paint of the tree
// with rows in it. The busy bracket's closing pause of 200 ms is part of it.
void BM_WindowOpenToFirstPaint(benchmark::State& state) {
  const std::string path = RecordDocumentFile(static_cast<int>(state.range(0)));
  BenchHost host;
  const platform::ShellSettings shell;
  double residentDelta = 0;
  for (auto _ : state) {
    const double before = ResidentMiB();
    QElapsedTimer clock;
    clock.start();
    auto* window = new ui::TDecoderResult_Form(host, shell);
    window->Presenter().Setup().resultFile = path;
    PaintCounter painted;
    window->Tree()->viewport()->installEventFilter(&painted);
    window->show();
    const bool shown = QTest::qWaitFor(
        [&] { return window->Presenter().Loaded() && painted.paints > 0 && window->Tree()->model()->rowCount() > 0; },
        60000);
    if (!shown) state.SkipWithError("no rows painted");
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    // The first pass shows the growth; the following ones reuse the freed heap.
    residentDelta = std::max(residentDelta, ResidentMiB() - before);
    window->Tree()->viewport()->removeEventFilter(&painted);
    window->CloseResultForm();
    delete window;
  }
  state.counters["rss_delta_MiB"] = residentDelta;
}
BENCHMARK(BM_WindowOpenToFirstPaint)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// A shown window with the document of path loaded.
ui::TDecoderResult_Form* OpenLoaded(benchmark::State& state, BenchHost& host, const platform::ShellSettings& shell,
                                    const std::string& path) {
  auto* window = new ui::TDecoderResult_Form(host, shell);
  window->Presenter().Setup().resultFile = path;
  window->show();
  if (!QTest::qWaitFor([&] { return window->Presenter().Loaded(); }, 60000)) state.SkipWithError("not loaded");
  return window;
}

// Expand All on a document whose messages are not built at load, as the command
// runs it (busy bracket, progress window, closing pause) or as the bare model and
// view do it. Counts the paints meanwhile, the progress window's among them.
enum class Expansion { Command, WithoutProgressWindow };

void ExpandAll(benchmark::State& state, Expansion expansion, const std::string& path) {
  BenchHost host;
  platform::ShellSettings shell;
  shell.iniTree = false;
  int paints = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ui::TDecoderResult_Form* window = OpenLoaded(state, host, shell, path);
    PaintCounter painted;
    qApp->installEventFilter(&painted);
    state.ResumeTiming();
    if (expansion == Expansion::Command) {
      window->RunCommand(ui::ResultCommand::ExpandAll);
    } else {
      if (window->Presenter().Rows().BuildAllMessages() != result::LoadStatus::Ok) state.SkipWithError("build failed");
      window->Tree()->expandAll();
      QCoreApplication::processEvents();
    }
    state.PauseTiming();
    qApp->removeEventFilter(&painted);
    paints = painted.paints;
    window->CloseResultForm();
    delete window;
    state.ResumeTiming();
  }
  state.counters["paints_during"] = paints;
}

void BM_ExpandAll(benchmark::State& state) {
  ExpandAll(state, Expansion::Command, RecordDocumentFile(static_cast<int>(state.range(0))));
}
void BM_ExpandAllWithoutProgressWindow(benchmark::State& state) {
  ExpandAll(state, Expansion::WithoutProgressWindow, RecordDocumentFile(static_cast<int>(state.range(0))));
}
// One message nested as deep as the argument: every row the view lays out asks
// for its node's message.
void BM_ExpandAllDeepNesting(benchmark::State& state) {
  ExpandAll(state, Expansion::Command, NestedDocumentFile(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ExpandAllDeepNesting)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExpandAll)->Arg(500)->Arg(5000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExpandAllWithoutProgressWindow)
    ->Arg(500)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Whole-tree commands on a large result, each timed on a freshly opened window whose
// messages are not built at load, or were all built and expanded by Expand All first.
enum class Built { NotYet, ByExpandAll };

// The untimed set-up, the timed command and the untimed check (an error text or null).
struct WindowCommand {
  std::function<void(ui::TDecoderResult_Form&)> prepare;
  std::function<void(ui::TDecoderResult_Form&)> run;
  std::function<const char*(ui::TDecoderResult_Form&)> check;
};

void TimeOnFreshWindow(benchmark::State& state, Built built, const WindowCommand& command) {
  const std::string path = RecordDocumentFile(static_cast<int>(state.range(0)));
  BenchHost host;
  platform::ShellSettings shell;
  shell.iniTree = false;
  for (auto _ : state) {
    state.PauseTiming();
    ui::TDecoderResult_Form* window = OpenLoaded(state, host, shell, path);
    if (built == Built::ByExpandAll) window->RunCommand(ui::ResultCommand::ExpandAll);
    if (command.prepare) command.prepare(*window);
    QCoreApplication::processEvents();
    state.ResumeTiming();
    command.run(*window);
    QCoreApplication::processEvents();
    state.PauseTiming();
    if (const char* error = command.check ? command.check(*window) : nullptr) state.SkipWithError(error);
    window->CloseResultForm();
    delete window;
    state.ResumeTiming();
  }
}

// Collapse All after Expand All: one relayout of the top-level rows, whatever the number
// of rows that were open.
void BM_CollapseAllAfterExpandAll(benchmark::State& state) {
  TimeOnFreshWindow(
      state, Built::ByExpandAll,
      {nullptr, [](ui::TDecoderResult_Form& window) { window.RunCommand(ui::ResultCommand::CollapseAll); }, nullptr});
}
BENCHMARK(BM_CollapseAllAfterExpandAll)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// A filter whose name criterion every record holds ("utc", its UTCTime), switched on by
// its button: over unbuilt messages the walk builds each one it enters.
void FilterEveryRecord(benchmark::State& state, Built built) {
  const auto records = state.range(0);
  TimeOnFreshWindow(
      state, built,
      {[](ui::TDecoderResult_Form& window) {
         window.Presenter().Filters().SetPattern(0, static_cast<std::size_t>(result::CriterionIndex::Param), "utc");
       },
       [](ui::TDecoderResult_Form& window) { window.Pieces().filters->FilterButtonClicked(0); },
       [records](ui::TDecoderResult_Form& window) -> const char* {
         return window.Presenter().VisibleMessageCount() == records ? nullptr : "the filter missed records";
       }});
}
void BM_FilterOverUnbuiltMessages(benchmark::State& state) {
  FilterEveryRecord(state, Built::NotYet);
}
void BM_FilterAfterExpandAll(benchmark::State& state) {
  FilterEveryRecord(state, Built::ByExpandAll);
}
BENCHMARK(BM_FilterOverUnbuiltMessages)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_FilterAfterExpandAll)->Arg(5000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Find Next for a text no record holds, as the search dialog asks the window.
void SearchNowhere(benchmark::State& state, Built built) {
  viewlogic::SearchRequest request;
  request.query.text = "no such text";
  viewlogic::SearchStep step;
  TimeOnFreshWindow(state, built,
                    {[](ui::TDecoderResult_Form& window) {
                       static_cast<ui::SearchDialogTarget&>(window.DialogTargets()).SearchShown();
                     },
                     [&](ui::TDecoderResult_Form& window) {
                       step = static_cast<ui::SearchDialogTarget&>(window.DialogTargets()).FindNext(request);
                     },
                     [&](ui::TDecoderResult_Form&) -> const char* {
                       return step.hit == result::kNoNode && !step.information.empty() ? nullptr
                                                                                       : "the search found something";
                     }});
}
void BM_SearchOverUnbuiltMessages(benchmark::State& state) {
  SearchNowhere(state, Built::NotYet);
}
void BM_SearchAfterExpandAll(benchmark::State& state) {
  SearchNowhere(state, Built::ByExpandAll);
}
BENCHMARK(BM_SearchOverUnbuiltMessages)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_SearchAfterExpandAll)->Arg(5000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The input link through the widgets, on a document of `records` records with every
// message built and the Input Data window open: a tree click on the last message's
// last item (its bytes are highlighted), and a click on the input's last byte (its node
// is selected and shown).
enum class LinkAction { TreeClick, GridClick };

void InputLink(benchmark::State& state, LinkAction action) {
  const int records = static_cast<int>(state.range(0));
  const std::string path = RecordDocumentFile(records);
  const std::string hex = ber::BytesToHex(bench::MakeRecordStream(static_cast<std::size_t>(records)));
  BenchHost host;
  platform::ShellSettings shell;
  shell.iniThreshold = records + 1;
  shell.iniDisp = false;
  auto* window = new ui::TDecoderResult_Form(host, shell);
  window->Presenter().Setup().resultFile = path;
  window->Presenter().Setup().inputText = hex;
  window->show();
  if (!QTest::qWaitFor([&] { return window->Presenter().Loaded(); }, 60000)) state.SkipWithError("not loaded");
  window->Pieces().commands->Button(ui::ResultCommand::InputData)->click();
  const result::NodeTree& tree = window->Presenter().Document()->Tree();
  const result::NodeId lastMessage = tree.MessageCount() - 1;
  const result::NodeId lastItem = tree.Last();
  const QModelIndex targets[] = {window->Model()->IndexFromNode(lastItem), window->Model()->IndexFromNode(lastMessage)};
  const int64_t lastByte = static_cast<int64_t>(hex.size() / 2) - 1;
  int turn = 0;
  for (auto _ : state) {
    if (action == LinkAction::TreeClick) {
      window->Tree()->setCurrentIndex(targets[turn++ & 1]);
    } else {
      window->NodeAtPosition(lastByte - (turn++ & 1));
    }
  }
  state.counters["nodes"] = static_cast<double>(tree.Size());
  window->CloseResultForm();
  delete window;
}

void BM_TreeClickHighlightsBytes(benchmark::State& state) {
  InputLink(state, LinkAction::TreeClick);
}
void BM_GridClickSelectsNode(benchmark::State& state) {
  InputLink(state, LinkAction::GridClick);
}
BENCHMARK(BM_TreeClickHighlightsBytes)->Arg(1)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridClickSelectsNode)->Arg(1)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
