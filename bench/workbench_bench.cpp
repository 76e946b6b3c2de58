// The input frame's Format command on large pastes: the text rule alone, and the
// whole command through the data memo.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <cstdlib>
#include <random>

#include "viewlogic/workbench/data_text.h"

namespace {

std::string PastedHex(size_t digits) {
  std::mt19937 random(7);
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(digits + digits / 2);
  for (size_t i = 0; i < digits; ++i) {
    text.push_back(kDigits[random() % 16]);
    if (i % 2 == 1) text.push_back(i % 64 == 63 ? '\n' : ' ');
  }
  return text;
}

void BM_FormatDataText(benchmark::State& state) {
  const std::string text = PastedHex(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(viewlogic::FormatDataText(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_FormatDataText)->Arg(1'000'000)->Arg(4'000'000)->Unit(benchmark::kMillisecond);

// What the Format button does: read the memo, format, put the lines back.
void BM_FormatCommandInMemo(benchmark::State& state) {
  const QString pasted = QString::fromLatin1(PastedHex(static_cast<size_t>(state.range(0))));
  QPlainTextEdit memo;
  memo.resize(700, 400);
  for (auto _ : state) {
    state.PauseTiming();
    memo.setPlainText(pasted);
    state.ResumeTiming();
    const std::string formatted = viewlogic::FormatDataText(memo.toPlainText().toLatin1().toStdString());
    memo.setPlainText(QString::fromLatin1(formatted.data(), static_cast<qsizetype>(formatted.size())));
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_FormatCommandInMemo)->Arg(1'000'000)->Arg(4'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
