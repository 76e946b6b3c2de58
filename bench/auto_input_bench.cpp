// berdecode --auto on PEM and base64 files of the record stream against --binary
// on its bytes: the whole program each time (read, detect, decode base64, decode
// BER, write to /dev/null), timed as wall time and as the child's CPU time. Beside it the
// reader alone, in process, to show what the detection and base64 cost.

#include "bench/record_stream.h"
#include "ber/input_reader.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace {

// The stream in each form, written once, removed when the program ends.
class StreamFiles {
 public:
  StreamFiles() : m_folder(std::filesystem::temp_directory_path() / "brevik_auto_input_bench") {
    std::filesystem::create_directories(m_folder);
    const std::string bytes = bench::MakeRecordStream(bench::kRecordStreamRecords);
    Write("stream.ber", bytes);
    Write("stream.pem", ber::ToPem(bytes, "BER RECORDS"));
    Write("stream.b64", ber::ToBase64(bytes, true));
  }
  ~StreamFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }
  std::string Path(const char* name) const { return (m_folder / name).string(); }

 private:
  void Write(const char* name, const std::string& content) {
    std::ofstream(m_folder / name, std::ios::binary) << content;
  }
  std::filesystem::path m_folder;
};

const StreamFiles& Files() {
  static const StreamFiles files;
  return files;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs berdecode with the option on the file and adds its CPU seconds (user and
// system) to `cpuSeconds`; false when it does not exit with 0.
bool RunBerdecode(const char* option, const std::string& file, double& cpuSeconds) {
  std::vector<std::string> args = {BERDECODE_PATH, option, file, "-o", "/dev/null"};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (::posix_spawn(&child, BERDECODE_PATH, nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child) return false;
  cpuSeconds += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_Berdecode(benchmark::State& state, const char* option, const char* file) {
  const std::string path = Files().Path(file);
  double cpuSeconds = 0;
  for (auto _ : state)
    if (!RunBerdecode(option, path, cpuSeconds)) state.SkipWithError("berdecode failed");
  // The child's own CPU time: the figure that holds on a loaded machine, where wall time does not.
  state.counters["child_cpu_ms"] = benchmark::Counter(cpuSeconds * 1000, benchmark::Counter::kAvgIterations);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK_CAPTURE(BM_Berdecode, BinaryBytes, "--binary", "stream.ber")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Berdecode, AutoPem, "--auto", "stream.pem")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Berdecode, AutoBase64, "--auto", "stream.b64")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Berdecode, AutoBytes, "--auto", "stream.ber")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadBerInput(benchmark::State& state, const char* file) {
  const std::string text = ReadAll(Files().Path(file));
  for (auto _ : state) {
    ber::InputReadResult read = ber::ReadBerInput(text);
    if (!read.data) state.SkipWithError(read.error.c_str());
    benchmark::DoNotOptimize(read.data->bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK_CAPTURE(BM_ReadBerInput, Pem, "stream.pem")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadBerInput, Base64, "stream.b64")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadBerInput, Bytes, "stream.ber")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
