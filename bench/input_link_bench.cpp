// The link between the tree and the input grid on the record stream's document:
// saved with its input data, loaded from a file with every message built. A
// tree click on a node of the last message, a grid click on the last byte
// (each beside the same on a one-record document), grid clicks across the
// input, the input hex, and indexing the positions from scratch.

#include "bench/record_stream.h"
#include "ber/ber_decoder.h"
#include "ber/hex_text.h"
#include "result/document_texts.h"
#include "result/input_link.h"
#include "result/node_accessors.h"
#include "result/position_index.h"
#include "result/result_document.h"
#include "result/result_saver.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

// A folder for the saved documents, removed at exit.
class Folder {
 public:
  Folder() {
    std::string name = (std::filesystem::temp_directory_path() / "input_link_bench_XXXXXX").string();
    if (mkdtemp(name.data()) != nullptr) m_path = name;
  }
  ~Folder() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
  }
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

struct Loaded {
  std::unique_ptr<result::ResultDocument> document;
  std::int64_t inputBytes = 0;
  std::size_t fileBytes = 0;
};

// The document of the first `records` records with its input, as the window
// saves it, loaded once; null when any step fails.
const Loaded& RecordDocument(int records) {
  static Folder folder;
  static std::map<int, Loaded> documents;
  Loaded& loaded = documents[records];
  if (loaded.document) return loaded;
  const std::string bytes = bench::MakeRecordStream(static_cast<std::size_t>(records));
  const std::string hex = ber::BytesToHex(bytes);
  const std::string saved = result::SavedDocumentText(ber::DecodeBer(hex).value_or(std::string()), true, hex);
  const std::filesystem::path file = folder.Path() / (std::to_string(records) + ".xml");
  std::ofstream(file, std::ios::binary) << saved;

  result::LoaderSettings settings;
  settings.iniThreshold = 1 << 30;
  auto document = std::make_unique<result::ResultDocument>(settings);
  if (document->LoadResult(file) != result::LoadStatus::Ok || document->State().inputData.empty()) return loaded;
  loaded.document = std::move(document);
  loaded.inputBytes = static_cast<std::int64_t>(bytes.size());
  loaded.fileBytes = saved.size();
  return loaded;
}

// The document for the benchmark's record count, with the first click made
// (it builds the position index); null after reporting an error.
result::ResultDocument* Prepared(benchmark::State& state) {
  const Loaded& loaded = RecordDocument(static_cast<int>(state.range(0)));
  if (!loaded.document) {
    state.SkipWithError("the record document did not load");
    return nullptr;
  }
  result::NodeAtPosition(*loaded.document, 0, 0);
  state.counters["nodes"] = static_cast<double>(loaded.document->Tree().Size());
  return loaded.document.get();
}

// A tree click on the last node (a leaf of the last message): the highlight,
// the additional-information text and the value.
void BM_TreeClick(benchmark::State& state) {
  result::ResultDocument* document = Prepared(state);
  if (document == nullptr) return;
  const result::NodeId id = document->Tree().Last();
  for (auto _ : state) {
    benchmark::DoNotOptimize(result::NodeHighlight(*document, id));
    benchmark::DoNotOptimize(result::AddInfoText(*document, id, result::AddInfoMode::Information));
    benchmark::DoNotOptimize(result::ValueText(document->Node(id).element));
  }
}
BENCHMARK(BM_TreeClick)->Arg(1)->Arg(50000);

// A grid click at quarter q of the input: q = 4 is the last byte.
void BM_GridClick(benchmark::State& state) {
  result::ResultDocument* document = Prepared(state);
  if (document == nullptr) return;
  const std::int64_t bytes = RecordDocument(static_cast<int>(state.range(0))).inputBytes;
  const std::int64_t position = state.range(1) == 4 ? bytes - 1 : bytes * state.range(1) / 4;
  state.counters["position"] = static_cast<double>(position);
  for (auto _ : state) benchmark::DoNotOptimize(result::NodeAtPosition(*document, position, 0));
}
BENCHMARK(BM_GridClick)
    ->ArgNames({"records", "quarter"})
    ->Args({1, 4})
    ->Args({50000, 1})
    ->Args({50000, 2})
    ->Args({50000, 3})
    ->Args({50000, 4});

// The input hex the grid shows for the first message.
void BM_MessageInputHex(benchmark::State& state) {
  result::ResultDocument* document = Prepared(state);
  if (document == nullptr) return;
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string hex = result::MessageInputHex(*document, 1);
    size = hex.size();
    benchmark::DoNotOptimize(hex.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(size));
}
BENCHMARK(BM_MessageInputHex)->Arg(1)->Arg(50000)->Unit(benchmark::kMillisecond);

// Indexing every position from scratch: what the first grid click after a
// load (or after a failed build) pays once.
void BM_PositionIndexFromScratch(benchmark::State& state) {
  result::ResultDocument* document = Prepared(state);
  if (document == nullptr) return;
  for (auto _ : state) {
    result::PositionIndex index;
    index.Update(document->Tree());
    benchmark::DoNotOptimize(index.Find(document->Tree(), 1));
  }
}
BENCHMARK(BM_PositionIndexFromScratch)->Arg(1)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
