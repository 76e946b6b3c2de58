// Throughput of the BER engine. Rates are bytes of hex text in per second
// (two characters per input byte), as the decoder is handed hex text.

#include "bench/record_stream.h"

#include "ber/ber_decoder.h"
#include "ber/document_writer.h"
#include "ber/hex_text.h"
#include "ber/stream_decoder.h"
#include "ber/tlv_scanner.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Hex text of the record stream with the given number of records, made once.
const std::string& RecordStreamHex(std::size_t records) {
  static std::map<std::size_t, std::string> cache;
  auto found = cache.find(records);
  if (found == cache.end()) found = cache.emplace(records, ber::BytesToHex(bench::MakeRecordStream(records))).first;
  return found->second;
}

// Counts the document's bytes and keeps nothing, like a sink writing to a fast file.
class CountingSink : public ber::DocumentSink {
 public:
  bool Write(std::string_view chunk) override {
    m_bytes += chunk.size();
    benchmark::DoNotOptimize(chunk.data());
    return true;
  }
  std::uint64_t Bytes() const { return m_bytes; }

 private:
  std::uint64_t m_bytes = 0;
};

// Rate in hex characters handed to the engine.
void SetHexRate(benchmark::State& state, const std::string& hex) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(hex.size()));
}

void RunDecode(benchmark::State& state, const std::string& hex) {
  std::size_t documentSize = 0;
  for (auto _ : state) {
    std::optional<std::string> document = ber::DecodeBer(hex);
    benchmark::DoNotOptimize(document);
    if (!document) {
      state.SkipWithError("no document");
      return;
    }
    documentSize = document->size();
  }
  SetHexRate(state, hex);
  state.counters["hexBytes"] = static_cast<double>(hex.size());
  state.counters["documentBytes"] = static_cast<double>(documentSize);
}

// (a) DecodeBer on the record stream; the argument is the record count.
void BM_DecodeRecordStream(benchmark::State& state) {
  RunDecode(state, RecordStreamHex(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_DecodeRecordStream)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond);

// (a) DecodeBer streaming into a sink, as berdecode does.
void BM_DecodeRecordStreamToSink(benchmark::State& state) {
  const std::string& hex = RecordStreamHex(bench::kRecordStreamRecords);
  for (auto _ : state) {
    CountingSink sink;
    const bool ok = ber::DecodeBer(hex, sink);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(sink.Bytes());
  }
  SetHexRate(state, hex);
}
BENCHMARK(BM_DecodeRecordStreamToSink)->Unit(benchmark::kMillisecond);

// (a) The scan alone: cleaning, item loop and level pass (the copy of the text included).
void BM_ScanRecordStream(benchmark::State& state) {
  const std::string& hex = RecordStreamHex(bench::kRecordStreamRecords);
  std::size_t items = 0;
  for (auto _ : state) {
    ber::ScanResult scan = ber::ScanBer(hex);
    benchmark::DoNotOptimize(scan.items.data());
    items = scan.items.size();
  }
  state.counters["items"] = static_cast<double>(items);
  SetHexRate(state, hex);
}
BENCHMARK(BM_ScanRecordStream)->Unit(benchmark::kMillisecond);

// (a) The writer alone, into one string, on items scanned once.
void BM_WriteRecordStreamDocument(benchmark::State& state) {
  const std::string& hex = RecordStreamHex(bench::kRecordStreamRecords);
  const ber::ScanResult scan = ber::ScanBer(hex);
  for (auto _ : state) {
    std::optional<std::string> document =
        ber::WriteDecoderDocument(scan.items, scan.inputLength, scan.analysedLength, scan.status);
    benchmark::DoNotOptimize(document);
  }
  SetHexRate(state, hex);
}
BENCHMARK(BM_WriteRecordStreamDocument)->Unit(benchmark::kMillisecond);

// (a) The writer alone, streaming into a sink.
void BM_WriteRecordStreamDocumentToSink(benchmark::State& state) {
  const std::string& hex = RecordStreamHex(bench::kRecordStreamRecords);
  const ber::ScanResult scan = ber::ScanBer(hex);
  for (auto _ : state) {
    CountingSink sink;
    const bool ok = ber::WriteDecoderDocument(scan.items, scan.inputLength, scan.analysedLength, scan.status, sink);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(sink.Bytes());
  }
  SetHexRate(state, hex);
}
BENCHMARK(BM_WriteRecordStreamDocumentToSink)->Unit(benchmark::kMillisecond);

// Raw bytes of the record stream with the given number of records, made once.
const std::string& RecordStreamBytes(std::size_t records) {
  static std::map<std::size_t, std::string> cache;
  auto found = cache.find(records);
  if (found == cache.end()) found = cache.emplace(records, bench::MakeRecordStream(records)).first;
  return found->second;
}

// (a) The streaming decode as berdecode --binary runs it: the stream's bytes
// in blocks of 1 MiB; arguments: records, threads. Real time, as the threads'
// work is what is shared out.
void BM_StreamRecordStream(benchmark::State& state) {
  const std::string& bytes = RecordStreamBytes(static_cast<std::size_t>(state.range(0)));
  ber::StreamOptions options;
  options.jobs = static_cast<unsigned>(state.range(1));
  constexpr std::size_t kBlock = std::size_t{1} << 20;
  std::uint64_t documentBytes = 0;
  for (auto _ : state) {
    CountingSink sink;
    const auto decoder = ber::MakeStreamDecoder(sink, options);
    bool ok = true;
    for (std::size_t at = 0; at < bytes.size() && ok; at += kBlock)
      ok = decoder->FeedBytes(std::string_view(bytes).substr(at, kBlock));
    if (!ok || !decoder->Finish()) {
      state.SkipWithError("no document");
      return;
    }
    documentBytes = sink.Bytes();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * static_cast<std::int64_t>(bytes.size()));
  state.counters["documentBytes"] = static_cast<double>(documentBytes);
}
BENCHMARK(BM_StreamRecordStream)
    ->ArgNames({"records", "jobs"})
    ->Args({50000, 1})
    ->Args({500000, 1})
    ->Args({50000, 2})
    ->Args({500000, 2})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Feeds the bytes to a streaming decode in blocks of 1 MiB, as berdecode --binary does.
bool StreamBytes(const std::string& bytes, unsigned jobs, CountingSink& sink) {
  ber::StreamOptions options;
  options.jobs = jobs;
  constexpr std::size_t kBlock = std::size_t{1} << 20;
  const auto decoder = ber::MakeStreamDecoder(sink, options);
  bool ok = true;
  for (std::size_t at = 0; at < bytes.size() && ok; at += kBlock)
    ok = decoder->FeedBytes(std::string_view(bytes).substr(at, kBlock));
  return ok && decoder->Finish();
}

void RunStream(benchmark::State& state, const std::string& bytes, unsigned jobs) {
  std::uint64_t documentBytes = 0;
  for (auto _ : state) {
    CountingSink sink;
    if (!StreamBytes(bytes, jobs, sink)) {
      state.SkipWithError("no document");
      return;
    }
    documentBytes = sink.Bytes();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * static_cast<std::int64_t>(bytes.size()));
  state.counters["documentBytes"] = static_cast<double>(documentBytes);
}

// (a) The record stream inside one outer indefinite-length SEQUENCE that never
// closes: nothing settles, so every item is held to the end; arguments:
// records, threads.
void BM_StreamUnclosedRecord(benchmark::State& state) {
  const std::string bytes = "\x30\x80" + bench::MakeRecordStream(static_cast<std::size_t>(state.range(0)));
  RunStream(state, bytes, static_cast<unsigned>(state.range(1)));
}
BENCHMARK(BM_StreamUnclosedRecord)
    ->ArgNames({"records", "jobs"})
    ->Args({50000, 1})
    ->Args({100000, 1})
    ->Args({200000, 1})
    ->Args({50000, 2})
    ->Args({100000, 2})
    ->Args({200000, 2})
    ->Unit(benchmark::kMillisecond);

// One indefinite-length OCTET STRING (04 80) of MiB bytes that are never 00,
// then its end-of-contents pair; arguments: MiB, threads.
void BM_StreamIndefinitePrimitive(benchmark::State& state) {
  const std::size_t size = static_cast<std::size_t>(state.range(0)) << 20;
  std::string bytes = "\x04\x80";
  bytes.reserve(size + 4);
  for (std::size_t k = 0; k < size; ++k) bytes.push_back(static_cast<char>(1 + k % 255));
  bytes.append(2, '\0');
  RunStream(state, bytes, static_cast<unsigned>(state.range(1)));
}
BENCHMARK(BM_StreamIndefinitePrimitive)
    ->ArgNames({"MiB", "jobs"})
    ->Args({4, 1})
    ->Args({8, 1})
    ->Args({16, 1})
    ->Args({4, 2})
    ->Args({8, 2})
    ->Args({16, 2})
    ->Unit(benchmark::kMillisecond);

// (b) 30 80 x N then 00 00 x N; the argument is N.
void BM_DecodeNestedIndefinite(benchmark::State& state) {
  const std::string hex = ber::BytesToHex(bench::MakeNestedIndefinite(static_cast<std::size_t>(state.range(0))));
  RunDecode(state, hex);
}
BENCHMARK(BM_DecodeNestedIndefinite)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

// (c) One SEQUENCE with a two-octet length full of one-byte INTEGERs.
void BM_DecodeIntegerSequence(benchmark::State& state) {
  const std::string hex = ber::BytesToHex(bench::MakeIntegerSequence(static_cast<std::size_t>(state.range(0))));
  RunDecode(state, hex);
}
BENCHMARK(BM_DecodeIntegerSequence)->Arg(65535)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
