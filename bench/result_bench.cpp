// The result model on documents the decoder wrote: loading with every message
// built, and printing every node as berview does.

#include "bench/record_stream.h"
#include "ber/ber_decoder.h"
#include "ber/hex_text.h"
#include "result/result_document.h"
#include "tree_printer.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

// Decoder documents, made once per shape and size.
const std::string& NestedDocument(int levels) {
  // Static caches keyed by size keep each decoded document across benchmark runs. An empty string
  // marks a missing entry, so a decode that yields nothing is retried on the next call.
  static std::map<int, std::string> documents;
  std::string& document = documents[levels];
  if (document.empty()) {
    document = ber::DecodeBer(ber::BytesToHex(bench::MakeNestedIndefinite(static_cast<std::size_t>(levels))))
                   .value_or(std::string());
  }
  return document;
}

const std::string& RecordDocument(int records) {
  static std::map<int, std::string> documents;
  std::string& document = documents[records];
  if (document.empty())
    document = ber::DecodeBer(ber::BytesToHex(bench::MakeRecordStream(static_cast<std::size_t>(records))))
                   .value_or(std::string());
  return document;
}

// An iniThreshold of 1 << 30 (1,073,741,824) lies far above the largest size these benchmarks pass
// (160,000), so no document here reaches it.
result::LoaderSettings BuildEverything() {
  result::LoaderSettings settings;
  settings.iniThreshold = 1 << 30;
  return settings;
}

void LoadAndBuild(benchmark::State& state, const std::string& document) {
  for (auto _ : state) {
    // A fresh document per iteration means no load starts on a previously filled tree.
    // DoNotOptimize on the load result and the tree size keeps the compiler from dropping the
    // work.
    result::ResultDocument loaded(BuildEverything());
    benchmark::DoNotOptimize(loaded.LoadResultText(document));
    benchmark::DoNotOptimize(loaded.Tree().Size());
  }
  // Bytes processed counts decoder-document text as iterations times its size, so the reported
  // rate is input text per second.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(document.size()));
}

void LoadBuildAndPrint(benchmark::State& state, const std::string& document) {
  std::size_t printed = 0;
  for (auto _ : state) {
    result::ResultDocument loaded(BuildEverything());
    loaded.LoadResultText(document);
    // Resetting each iteration makes the printedBytes counter report one full print rather than a
    // running total. The callback only sums lengths, which keeps output cost out of the timing.
    printed = 0;
    berview::PrintTree(loaded, true, [&printed](std::string_view text) { printed += text.size(); });
    benchmark::DoNotOptimize(printed);
  }
  state.counters["printedBytes"] = static_cast<double>(printed);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(document.size()));
}

void BM_LoadNested(benchmark::State& state) {
  LoadAndBuild(state, NestedDocument(static_cast<int>(state.range(0))));
}
// Levels double from 10,000 to 160,000, so the timings show how load cost grows with nesting
// depth.
BENCHMARK(BM_LoadNested)->Arg(10000)->Arg(20000)->Arg(40000)->Arg(80000)->Arg(160000)->Unit(benchmark::kMillisecond);

void BM_LoadAndPrintNested(benchmark::State& state) {
  LoadBuildAndPrint(state, NestedDocument(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_LoadAndPrintNested)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->Arg(160000)
    ->Unit(benchmark::kMillisecond);

void BM_LoadRecords(benchmark::State& state) {
  LoadAndBuild(state, RecordDocument(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_LoadRecords)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_LoadAndPrintRecords(benchmark::State& state) {
  LoadBuildAndPrint(state, RecordDocument(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_LoadAndPrintRecords)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
