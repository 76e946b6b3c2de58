// berview --html against berview --tsv on the record stream's document: the whole
// command each time (read, parse, transform or print, write), in process.

#include "bench/record_stream.h"
#include "ber/ber_decoder.h"
#include "ber/hex_text.h"
#include "berview_run.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <vector>

namespace {

// A folder for the documents and pages, removed when the program ends.
class BenchFolder {
 public:
  BenchFolder() : m_path(std::filesystem::temp_directory_path() / "brevik_html_bench") {
    std::filesystem::create_directories(m_path);
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

const std::filesystem::path& Folder() {
  static const BenchFolder folder;
  return folder.Path();
}

// The decoder document of the record stream, written once per size.
std::string RecordFile(int records) {
  static std::map<int, std::string> files;
  std::string& file = files[records];
  if (file.empty()) {
    file = (Folder() / ("records_" + std::to_string(records) + ".xml")).string();
    const std::string document =
        ber::DecodeBer(ber::BytesToHex(bench::MakeRecordStream(static_cast<std::size_t>(records)))).value_or("");
    std::ofstream(file, std::ios::binary) << document;
  }
  return file;
}

void Run(benchmark::State& state, const std::vector<std::string>& args) {
  std::FILE* sink = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    if (berview::RunBerview(args, stdin, sink, sink) != berview::kExitOk) state.SkipWithError("berview failed");
  }
  std::fclose(sink);
  state.counters["document_MB"] = static_cast<double>(std::filesystem::file_size(args.back())) / 1e6;
}

void BM_BerviewTsv(benchmark::State& state) {
  Run(state, {"--tsv", RecordFile(static_cast<int>(state.range(0)))});
}

void BM_BerviewHtml(benchmark::State& state) {
  const std::string page = (Folder() / "TsResult.html").string();
  Run(state, {"--html", page, RecordFile(static_cast<int>(state.range(0)))});
  state.counters["page_MB"] = static_cast<double>(std::filesystem::file_size(page)) / 1e6;
}

BENCHMARK(BM_BerviewTsv)->Arg(12500)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BerviewHtml)->Arg(12500)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
