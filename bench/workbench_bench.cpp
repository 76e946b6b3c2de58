// The input frame on large pastes: the Format rule alone and through the data memo,
// a paste of one long line against the same digits in short lines, a keystroke in a
// memo that holds such a paste, and the value page's Integer converter.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <random>

#include "ui/app/shell_owner.h"
#include "ui/workbench/asn1_frame.h"
#include "ui/workbench/asn1_frame_host.h"
#include "viewlogic/workbench/data_text.h"
#include "viewlogic/workbench/value_page.h"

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

// Hex digits only; a line break after every `lineLength` digits, none when it is 0.
std::string HexInLines(size_t digits, size_t lineLength) {
  std::mt19937 random(11);
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(digits + (lineLength ? digits / lineLength : 0));
  for (size_t i = 0; i < digits; ++i) {
    text.push_back(kDigits[random() % 16]);
    if (lineLength && i % lineLength == lineLength - 1) text.push_back('\n');
  }
  return text;
}

QString Latin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

class BenchHost final : public ui::Asn1FrameHost {
 public:
  ui::ShellContext& Shell() override { return m_shell.Context(); }
  platform::ShellSettings& Settings() override { return m_settings; }
  std::string TempDir() const override { return m_dir.path().toStdString() + "/"; }
  std::string DecoderResultDir() const override { return TempDir(); }
  void OpenResultWindow(ui::ResultWindowKind) override {}
  void OpenDecodedResult(const std::string&, const std::string&) override {}
  bool RunWithProgress(const std::function<void()>& work) override {
    work();
    return true;
  }
  bool WriteSettings() override { return true; }
  bool ShowSettingsDialog() override { return false; }
  void AboutCommand() override {}
  void HelpIndexCommand() override {}
  void ExitCommand() override {}

 private:
  ui::ShellOwner m_shell;
  platform::ShellSettings m_settings;
  QTemporaryDir m_dir;
};

// The input frame as the main window shows it, painted offscreen.
struct ShownFrame {
  ShownFrame() : frame(host) {
    frame.resize(732, 480);
    frame.show();
    frame.Initialise();
    QCoreApplication::processEvents();
  }
  BenchHost host;
  ui::TASN1_Frame frame;
};

void LabelLines(benchmark::State& state) {
  state.SetLabel(state.range(1) == 0 ? "one line" : "lines of " + std::to_string(state.range(1)));
}

void BM_FormatDataText(benchmark::State& state) {
  const std::string text = PastedHex(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(viewlogic::FormatDataText(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_FormatDataText)->Arg(1'000'000)->Arg(4'000'000)->Unit(benchmark::kMillisecond);

// What the Format button does: read the memo, format, put the lines back, paint.
void BM_FormatCommandInMemo(benchmark::State& state) {
  const QString pasted = Latin1(PastedHex(static_cast<size_t>(state.range(0))));
  ShownFrame shown;
  for (auto _ : state) {
    state.PauseTiming();
    shown.frame.Data_Memo()->setPlainText(pasted);
    QCoreApplication::processEvents();
    state.ResumeTiming();
    shown.frame.FormatCommand();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_FormatCommandInMemo)->Arg(1'000'000)->Arg(4'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);

// 200,000 and 4,000,000 hex digits, on one line and in lines of 32.
void OneLineAndLinesOf32(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"digits", "line"});
  for (const int64_t digits : {200'000, 4'000'000})
    for (const int64_t line : {0, 32}) benchmark->Args({digits, line});
}

// The Paste button into an empty data memo, up to the painted text. Arguments: hex digits,
// digits per line (0: one line).
void BM_PasteIntoDataMemo(benchmark::State& state) {
  const QString text = Latin1(HexInLines(static_cast<size_t>(state.range(0)), static_cast<size_t>(state.range(1))));
  ShownFrame shown;
  for (auto _ : state) {
    state.PauseTiming();
    shown.frame.Data_Memo()->clear();
    QApplication::clipboard()->setText(text);
    QCoreApplication::processEvents();
    state.ResumeTiming();
    shown.frame.PasteCommand();
    QCoreApplication::processEvents();
  }
  LabelLines(state);
}
BENCHMARK(BM_PasteIntoDataMemo)->Apply(OneLineAndLinesOf32)->Unit(benchmark::kMillisecond)->Iterations(3);

// One typed digit at the cursor (the start, where a paste leaves it), up to the painted text.
void BM_KeystrokeAfterPaste(benchmark::State& state) {
  ShownFrame shown;
  QApplication::clipboard()->setText(
      Latin1(HexInLines(static_cast<size_t>(state.range(0)), static_cast<size_t>(state.range(1)))));
  shown.frame.PasteCommand();
  QCoreApplication::processEvents();
  QPlainTextEdit* memo = shown.frame.Data_Memo();
  memo->setFocus();
  for (auto _ : state) {
    QTest::keyClick(memo, Qt::Key_A);
    QCoreApplication::processEvents();
  }
  LabelLines(state);
}
BENCHMARK(BM_KeystrokeAfterPaste)->Apply(OneLineAndLinesOf32)->Unit(benchmark::kMillisecond)->Iterations(10);

// The Integer converter on content octets of the given count (negative: the first bit is set).
void BM_IntegerConverter(benchmark::State& state) {
  const std::string hex = "F" + HexInLines(2 * static_cast<size_t>(state.range(0)) - 1, 0);
  for (auto _ : state) benchmark::DoNotOptimize(viewlogic::ValuePageOutput(viewlogic::ValueConverter::Integer, hex));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * state.range(0)));
}
BENCHMARK(BM_IntegerConverter)->Arg(1 << 10)->Arg(16 << 10)->Arg(64 << 10)->Unit(benchmark::kMillisecond);

}  // namespace
