// The XML text view on the record stream's document: loading the file into the large
// text view up to its first painted lines, beside the core model's load of the same file.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QApplication>
#include <QPixmap>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <map>

#include "bench/record_stream.h"
#include "ber/ber_decoder.h"
#include "ber/hex_text.h"
#include "result/result_document.h"
#include "ui/controls/large_text_view.h"
#include "viewlogic/textview/line_index.h"

namespace {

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

double ResidentMiB() {
  long pages = 0;
  long resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_CoreModelLoad(benchmark::State& state) {
  const std::string path = RecordDocumentFile(static_cast<int>(state.range(0)));
  double residentDelta = 0;
  for (auto _ : state) {
    const double before = ResidentMiB();
    result::ResultDocument document;
    benchmark::DoNotOptimize(document.LoadResult(path));
    residentDelta = std::max(residentDelta, ResidentMiB() - before);
  }
  state.counters["rss_delta_MiB"] = residentDelta;
}
BENCHMARK(BM_CoreModelLoad)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// The line index alone: read, line starts and the longest line.
void BM_LineIndexLoad(benchmark::State& state) {
  const std::string path = RecordDocumentFile(static_cast<int>(state.range(0)));
  int64_t lines = 0;
  double bytes = 0;
  double overhead = 0;
  for (auto _ : state) {
    viewlogic::LineIndex index;
    std::string error;
    if (!index.Load(path, &error)) state.SkipWithError(error.c_str());
    lines = index.LineCount();
    bytes = static_cast<double>(index.ByteSize());
    overhead = static_cast<double>(index.OverheadBytes()) / static_cast<double>(std::max<int64_t>(lines, 1));
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["MB"] = bytes / 1e6;
  state.counters["overhead_bytes_per_line"] = overhead;
}
BENCHMARK(BM_LineIndexLoad)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// A new view, LoadFile, and the first paint of its lines (a grab paints the widget).
void BM_TextViewLoadToFirstPaint(benchmark::State& state) {
  const QString path = QString::fromStdString(RecordDocumentFile(static_cast<int>(state.range(0))));
  double residentDelta = 0;
  int lines = 0;
  for (auto _ : state) {
    const double before = ResidentMiB();
    ui::LargeTextView view;
    view.resize(1000, 700);
    QString error;
    if (!view.LoadFile(path, &error)) state.SkipWithError(error.toUtf8().constData());
    const QPixmap painted = view.grab();
    benchmark::DoNotOptimize(painted.cacheKey());
    lines = view.LineCount();
    residentDelta = std::max(residentDelta, ResidentMiB() - before);
  }
  state.counters["lines"] = lines;
  state.counters["rss_delta_MiB"] = residentDelta;
}
BENCHMARK(BM_TextViewLoadToFirstPaint)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// Result files with shorter lines hold more of them: about 2.5 million lines of 44
// characters and CR LF in 115 MB, to show the cost per line.
std::string ShortLinesFile() {
  static std::string path;
  if (!path.empty()) return path;
  path = Folder().filePath(QStringLiteral("short-lines.XML")).toStdString();
  std::ofstream out(path, std::ios::binary);
  std::string line;
  for (int i = 0; i < 2500000; ++i) {
    line = "<INTEGER pos=\"" + std::to_string(i) + "\" len=\"1\">";
    line.resize(38, ' ');
    out << line << "7F</I>\r\n";
  }
  return path;
}

void BM_TextViewShortLines(benchmark::State& state) {
  const QString path = QString::fromStdString(ShortLinesFile());
  int lines = 0;
  for (auto _ : state) {
    ui::LargeTextView view;
    view.resize(1000, 700);
    QString error;
    if (!view.LoadFile(path, &error)) state.SkipWithError(error.toUtf8().constData());
    const QPixmap painted = view.grab();
    benchmark::DoNotOptimize(painted.cacheKey());
    lines = view.LineCount();
  }
  state.counters["lines"] = lines;
}
BENCHMARK(BM_TextViewShortLines)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Once loaded, a paint costs the same wherever the view stands: the first page, the
// middle and the last page, in turn.
void BM_TextViewPaintAnywhere(benchmark::State& state) {
  const QString path = QString::fromStdString(RecordDocumentFile(static_cast<int>(state.range(0))));
  ui::LargeTextView view;
  view.resize(1000, 700);
  QString error;
  if (!view.LoadFile(path, &error)) state.SkipWithError(error.toUtf8().constData());
  QScrollBar* vertical = view.verticalScrollBar();
  const int places[] = {0, vertical->maximum() / 2, vertical->maximum()};
  int turn = 0;
  for (auto _ : state) {
    vertical->setValue(places[turn++ % 3]);
    const QPixmap painted = view.viewport()->grab();
    benchmark::DoNotOptimize(painted.cacheKey());
  }
}
BENCHMARK(BM_TextViewPaintAnywhere)->Arg(12500)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
