// Loading ASN.1 module sets: the real sets of the test data (the largest, gsm_map and
// camel, against the 0.5 s target) and generated modules of growing size.
// peak_rss_MB is the process's peak resident size when the benchmark ends: run one
// benchmark per process (--benchmark_filter) to read it for that set.

#include "asn1/module_reader.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

double PeakResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

void LoadSet(benchmark::State& state, const std::string& set) {
  const std::string path = std::string(ASN1_DATA_DIR) + "/modules/" + set;
  std::size_t types = 0;
  for (auto _ : state) {
    asn1::ModuleSet modules = asn1::ReadModuleFiles({path});
    if (modules.HasErrors()) {
      state.SkipWithError("the set has errors");
      return;
    }
    types = 0;
    for (const asn1::Module& module : modules.Modules()) types += module.types.size();
    benchmark::DoNotOptimize(modules);
  }
  state.counters["types"] = static_cast<double>(types);
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}

void BM_LoadGsmMap(benchmark::State& state) {
  LoadSet(state, "gsm_map");
}
void BM_LoadCamel(benchmark::State& state) {
  LoadSet(state, "camel");
}
void BM_LoadGprscdr(benchmark::State& state) {
  LoadSet(state, "gprscdr");
}
void BM_LoadPkix(benchmark::State& state) {
  LoadSet(state, "pkix");
}
BENCHMARK(BM_LoadGsmMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCamel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGprscdr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPkix)->Unit(benchmark::kMillisecond);

// One module of about `megabytes` MB: a chain of automatically tagged SEQUENCEs with
// constraints, each referring to the next.
std::string GeneratedModule(std::size_t megabytes) {
  std::string text = "Big DEFINITIONS AUTOMATIC TAGS ::= BEGIN\n";
  int count = 0;
  while (text.size() < (megabytes << 20)) {
    const std::string n = std::to_string(count++);
    text += "T" + n + " ::= SEQUENCE { a INTEGER (0..255), b OCTET STRING (SIZE (1..8)) OPTIONAL, c T" +
            std::to_string(count) + " OPTIONAL }\n";
  }
  text += "T" + std::to_string(count) + " ::= NULL\nEND\n";
  return text;
}

void BM_LoadGenerated(benchmark::State& state) {
  const std::string text = GeneratedModule(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    asn1::ModuleSet modules = asn1::ReadModuleText(text, "big.asn");
    if (!modules.Findings().empty()) {
      state.SkipWithError("the module has findings");
      return;
    }
    benchmark::DoNotOptimize(modules);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
  state.SetComplexityN(state.range(0));
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_LoadGenerated)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// The 50 MB module the reader must load or refuse with a reason; one iteration.
BENCHMARK(BM_LoadGenerated)->Name("BM_LoadGenerated50MB")->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
