// Inputs shaped to make the readers work hard: filter and settings files padded to
// many megabytes, a name path nested 40,000 levels, a value of 100 MB in the page.
// Each is measured at two sizes; the time per byte (or level) stays the same when
// the reader is linear.

#include "platform/settings_file.h"
#include "result/filter_engine.h"
#include "result/filter_file.h"
#include "result/filters.h"
#include "result/html_transform.h"
#include "result/result_document.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

// A folder for the inputs, removed when the program ends.
class BenchFolder {
 public:
  BenchFolder() : m_root(std::filesystem::temp_directory_path() / "brevik_hostile_input_bench") {
    std::filesystem::create_directories(m_root);
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
  }
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path path = m_root / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

 private:
  std::filesystem::path m_root;
};

const BenchFolder& Folder() {
  static const BenchFolder folder;
  return folder;
}

// Lines of keys in a section no reader asks for, about `bytes` long.
std::string Padding(std::size_t bytes) {
  std::string text = "[Padding]\n";
  for (std::size_t i = 0; text.size() < bytes; ++i) text += "Key_" + std::to_string(i) + "=some value of the line\n";
  return text;
}

void BM_ReadFilterFile(benchmark::State& state) {
  const auto bytes = static_cast<std::size_t>(state.range(0)) << 20;
  std::string text = "[Main]\nFilterDefs=3\n[Filter_0]\nCaption_0=Param\nFilter_0=INTEGER\n";
  text += Padding(bytes);
  const std::string path = Folder().Write("filters.ini", text);
  for (auto _ : state) {
    result::FilterSet filters;
    benchmark::DoNotOptimize(result::ReadFilterFile(path, filters));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadFilterFile)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_ReadSettings(benchmark::State& state) {
  const auto bytes = static_cast<std::size_t>(state.range(0)) << 20;
  const std::string text = "[Main]\nDelTemp=0\n" + Padding(bytes) + "[ASN1]\nMaxPDULength=100\n";
  const std::string path = Folder().Write("tsadec.ini", text);
  const std::string resultDir = std::filesystem::temp_directory_path().string();
  for (auto _ : state) benchmark::DoNotOptimize(platform::ReadSettings(path, resultDir));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadSettings)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// One message of sequences nested `levels` deep, as the decoder writes 30 80 repeated.
std::string NestedSequences(int levels) {
  std::string xml = "<ASN1_BER_DECODER>\r\n";
  for (int i = 0; i < levels; ++i)
    xml += "<UNIVERSAL_CONSTRUCTED_SEQUENCE pos=\"" + std::to_string(2 * i) + ".0\" datlen=\"0\">\r\n";
  for (int i = 0; i < levels; ++i) xml += "</UNIVERSAL_CONSTRUCTED_SEQUENCE>\r\n";
  return xml + "</ASN1_BER_DECODER>\r\n";
}

// A Param filter whose pattern no path holds, so that every level is tested.
void BM_ParamFilterOnDeepNesting(benchmark::State& state) {
  const auto levels = static_cast<int>(state.range(0));
  result::ResultDocument document{result::LoaderSettings{}};
  if (document.LoadResultText(NestedSequences(levels)) != result::LoadStatus::Ok) {
    state.SkipWithError("document not loaded");
    return;
  }
  result::FilterSet filters;
  filters.SetPattern(0, 0, "SEQUENCE.X");
  for (auto _ : state) {
    result::FilterMatcher matcher(document, filters.Slot(0));
    benchmark::DoNotOptimize(matcher.Hits(0));
  }
  state.counters["levels"] = levels;
}
BENCHMARK(BM_ParamFilterOnDeepNesting)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// berview --html's transform on a document whose one value is megabytes long. The
// transform runs on a thread of its own: real time is what counts.
void BM_PageWithHugeValue(benchmark::State& state) {
  const auto bytes = static_cast<std::size_t>(state.range(0)) * 1'000'000;
  const std::string source =
      Folder().Write("huge_value.xml", "<ASN1_BER_DECODER>\r\n<M pos=\"0.0\"><A pos=\"1.0\" dr=\"" +
                                           std::string(bytes, 'v') + "\">05</A></M>\r\n</ASN1_BER_DECODER>\r\n");
  const std::string target = Folder().Write("huge_value.html", "");
  for (auto _ : state)
    if (!result::TransformToHtml(source, target)) state.SkipWithError("no page");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_PageWithHugeValue)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
