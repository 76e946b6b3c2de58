// Walks over the record stream's document with every message built: a search
// that finds nothing, marking 100,000 hits, Goto Next Mark between the two ends
// of the tree, Next Node across the whole tree and switching filters on; beside
// them, printing every node as berview --tsv does, on the same loaded document.
// Also the long-names tree of 10,000 distinct name paths.

#include "bench/record_stream.h"
#include "ber/ber_decoder.h"
#include "ber/hex_text.h"
#include "result/filter_engine.h"
#include "result/marks.h"
#include "result/navigation.h"
#include "result/node_search.h"
#include "result/result_document.h"
#include "tree_printer.h"
#include "viewlogic/result/long_name_tree.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

namespace {

// One record of another shape (a SET holding an INTEGER): placed first and last,
// it gives Next Node a step from one end of the tree to the other.
const std::string kOddRecord("\x31\x03\x02\x01\x05", 5);

// The records' document loaded with every message built, made once per size.
result::ResultDocument& Document(int records) {
  static std::map<int, std::unique_ptr<result::ResultDocument>> documents;
  std::unique_ptr<result::ResultDocument>& document = documents[records];
  if (!document) {
    const std::string bytes = kOddRecord + bench::MakeRecordStream(static_cast<std::size_t>(records)) + kOddRecord;
    const std::string xml = ber::DecodeBer(ber::BytesToHex(bytes)).value_or(std::string());
    result::LoaderSettings settings;
    settings.iniThreshold = 1 << 30;
    document = std::make_unique<result::ResultDocument>(settings);
    document->LoadResultText(xml);
  }
  return *document;
}

result::SearchQuery AllColumns(std::string text) {
  result::SearchQuery query;
  query.text = std::move(text);
  return query;
}

void Counters(benchmark::State& state, const result::ResultDocument& document) {
  state.counters["nodes"] = static_cast<double>(document.Tree().Size());
  state.counters["nodesPerSecond"] =
      benchmark::Counter(static_cast<double>(document.Tree().Size()), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PrintTsv(benchmark::State& state) {
  const result::ResultDocument& document = Document(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::size_t printed = 0;
    berview::PrintTree(document, true, [&printed](std::string_view text) { printed += text.size(); });
    benchmark::DoNotOptimize(printed);
  }
  Counters(state, document);
}
BENCHMARK(BM_PrintTsv)->Arg(12500)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_FindNothing(benchmark::State& state) {
  result::ResultDocument& document = Document(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    result::NodeMatcher matcher(document, AllColumns("no such text"));
    benchmark::DoNotOptimize(
        result::FindNext(document, matcher, result::kNoNode, result::WalkDirection::Forward, nullptr));
  }
  Counters(state, document);
}
BENCHMARK(BM_FindNothing)->Arg(12500)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_FindNothingBackward(benchmark::State& state) {
  result::ResultDocument& document = Document(static_cast<int>(state.range(0)));
  const result::NodeId last = document.Tree().Last();
  for (auto _ : state) {
    result::NodeMatcher matcher(document, AllColumns("no such text"));
    benchmark::DoNotOptimize(result::FindNext(document, matcher, last, result::WalkDirection::Backward, nullptr));
  }
  Counters(state, document);
}
BENCHMARK(BM_FindNothingBackward)->Arg(50000)->Unit(benchmark::kMillisecond);

// "UNIVERSAL_PRIMITIVE_I" names the INTEGER and the IA5String of every record.
void BM_MarkHits(benchmark::State& state) {
  result::ResultDocument& document = Document(static_cast<int>(state.range(0)));
  std::uint32_t marked = 0;
  for (auto _ : state) {
    state.PauseTiming();
    result::ClearMarks(document.Tree());
    state.ResumeTiming();
    result::NodeMatcher matcher(document, AllColumns("universal_primitive_i"));
    marked = result::MarkHits(document, matcher, nullptr).newlyMarked;
  }
  state.counters["marked"] = static_cast<double>(marked);
  Counters(state, document);
  result::ClearMarks(document.Tree());
}
BENCHMARK(BM_MarkHits)->Arg(12500)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Two marks, on the first and the last node: from the first to the last.
void BM_NextMarkAcrossTheTree(benchmark::State& state) {
  result::ResultDocument& document = Document(static_cast<int>(state.range(0)));
  result::NodeTree& tree = document.Tree();
  const result::NodeId first = 0;
  const result::NodeId last = tree.Last();
  tree.Node(first).marked = true;
  tree.Node(last).marked = true;
  for (auto _ : state) benchmark::DoNotOptimize(result::NextMark(tree, first));
  tree.Node(first).marked = false;
  tree.Node(last).marked = false;
  Counters(state, document);
}
BENCHMARK(BM_NextMarkAcrossTheTree)->Arg(12500)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond);

// From the first SET to the last one, past every record between them.
void BM_NextNodeAcrossTheTree(benchmark::State& state) {
  result::ResultDocument& document = Document(static_cast<int>(state.range(0)));
  const result::NodeId first = 0;
  result::NodeId found = result::kNoNode;
  for (auto _ : state) {
    result::NodeKinds kinds(document.State().namePaths);
    found = result::StepSameKind(document, kinds, first, result::WalkDirection::Forward, nullptr);
  }
  if (found != document.Tree().MessageCount() - 1) state.SkipWithError("Next Node did not reach the last SET");
  Counters(state, document);
}
BENCHMARK(BM_NextNodeAcrossTheTree)->Arg(12500)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Filter 0 with one pattern, switched on and off again.
void ApplyOneFilter(benchmark::State& state, std::size_t criterion, const std::string& pattern, bool negated) {
  result::ResultDocument& document = Document(static_cast<int>(state.range(0)));
  result::FilterSet filters;
  filters.SetPattern(0, criterion, pattern);
  filters.Slot(0).criteria[criterion].negated = negated;
  int visible = 0;
  for (auto _ : state) {
    const result::FilterOutcome outcome = result::ApplyFilter(document, filters, 0, nullptr);
    visible = static_cast<int>(document.VisibleMessageCount());
    benchmark::DoNotOptimize(outcome);
    state.PauseTiming();
    result::ShowAllMessages(document, filters);
    state.ResumeTiming();
  }
  state.counters["visible"] = visible;
  Counters(state, document);
}

// "UTC" names the UTCTime of every record: each message stops at its last field.
void BM_FilterParamEveryRecord(benchmark::State& state) {
  ApplyOneFilter(state, 0, "utc", false);
}
BENCHMARK(BM_FilterParamEveryRecord)->Arg(12500)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond);

// A name no node has: every node of every message is looked at.
void BM_FilterParamNowhere(benchmark::State& state) {
  ApplyOneFilter(state, 0, "no such name", true);
}
BENCHMARK(BM_FilterParamNowhere)->Arg(50000)->Unit(benchmark::kMillisecond);

// "Not" a value no node holds: every node of every message is looked at.
void BM_FilterNegatedValue(benchmark::State& state) {
  ApplyOneFilter(state, 1, "no such value", true);
}
BENCHMARK(BM_FilterNegatedValue)->Arg(12500)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond);

// 10,000 distinct paths: records of 100 fields, each with 99 value leaves below it.
void BM_LongNameTree(benchmark::State& state) {
  std::vector<std::string> paths{"Record"};
  for (int field = 0; field < 100 && static_cast<int>(paths.size()) < state.range(0); ++field) {
    const std::string parent = "Record.field" + std::to_string(field);
    paths.push_back(parent);
    for (int leaf = 0; leaf < 99 && static_cast<int>(paths.size()) < state.range(0); ++leaf)
      paths.push_back(parent + ".Leaf" + std::to_string(leaf) + "_###");
  }
  std::size_t nodes = 0;
  for (auto _ : state) nodes = viewlogic::BuildLongNameTree(paths).nodes.size();
  state.counters["paths"] = static_cast<double>(paths.size());
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_LongNameTree)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
