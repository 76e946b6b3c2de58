// The type matcher: Field, Type, Named value and Mismatch for a stream of call-detail
// records against berview --tsv without modules on the same document, and the type
// guess on a certificate.

#include "asn1/item_tree.h"
#include "asn1/module_reader.h"
#include "asn1/support/encoding_generator.h"
#include "asn1/type_guess.h"
#include "asn1/type_matcher.h"
#include "ber/ber_decoder.h"
#include "ber/hex_text.h"
#include "names/document_items.h"
#include "result/result_document.h"
#include "tree_printer.h"
#include "type_columns.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kDataDir = ASN1_DATA_DIR;
constexpr std::uint64_t kCdrSeed = 0xCD2026u;

const asn1::ModuleSet& GprsSet() {
  static const asn1::ModuleSet set = asn1::ReadModuleFiles({kDataDir + "/modules/gprscdr"});
  return set;
}

// `records` GPRSRecord encodings one after another, always the same for a count.
std::string MakeCdrStream(int records) {
  asn1test::GeneratorOptions options;
  options.softDepth = 4;
  options.maxElements = 2;
  asn1test::EncodingGenerator generator(GprsSet(), kCdrSeed, options);
  const asn1::Type* type = GprsSet().FindType("GPRSRecord");
  std::string stream;
  for (int i = 0; type != nullptr && i < records; ++i) stream += generator.Encode(*type);
  return stream;
}

// The loaded document of the stream, with every message built, as berview has it.
const result::ResultDocument& CdrDocument(int records) {
  static std::map<int, std::unique_ptr<result::ResultDocument>> documents;
  auto& document = documents[records];
  if (!document) {
    document = std::make_unique<result::ResultDocument>(result::LoaderSettings{true, false, 0});
    const std::string bytes = MakeCdrStream(records);
    document->LoadResultText(ber::DecodeBer(ber::BytesToHex(bytes)).value_or(std::string()));
    document->InitialiseAllMessages();
  }
  return *document;
}

void PrintStream(benchmark::State& state, bool withModules) {
  const result::ResultDocument& document = CdrDocument(static_cast<int>(state.range(0)));
  std::size_t printed = 0;
  for (auto _ : state) {
    printed = 0;
    const auto sink = [&printed](std::string_view text) { printed += text.size(); };
    if (withModules) {
      berview::TypeColumns columns(GprsSet(), GprsSet().FindType("GPRSRecord"), [](const std::string&) {});
      berview::PrintTree(document, true, sink, false, &columns);
    } else {
      berview::PrintTree(document, true, sink);
    }
    benchmark::DoNotOptimize(printed);
  }
  state.counters["nodes"] = static_cast<double>(document.Tree().Size());
  state.counters["printedBytes"] = static_cast<double>(printed);
}

// berview --tsv on the loaded document: the figure the matcher's columns are held to.
void BM_TsvWithoutModules(benchmark::State& state) {
  PrintStream(state, false);
}
BENCHMARK(BM_TsvWithoutModules)->Arg(12500)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond);

// berview --tsv --modules gprscdr --type GPRSRecord on the same document.
void BM_TsvWithTypeColumns(benchmark::State& state) {
  PrintStream(state, true);
}
BENCHMARK(BM_TsvWithTypeColumns)->Arg(12500)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The matcher alone: items of every message built and matched.
void BM_MatchOnly(benchmark::State& state) {
  const result::ResultDocument& document = CdrDocument(static_cast<int>(state.range(0)));
  const asn1::TypeMatcher matcher(GprsSet());
  const asn1::Type* type = GprsSet().FindType("GPRSRecord");
  asn1::ItemTree items;
  std::vector<result::NodeId> nodes;
  asn1::MatchResult result;
  for (auto _ : state) {
    std::size_t mismatches = 0;
    for (result::NodeId message = 0; message < document.Tree().MessageCount(); ++message) {
      names::BuildMessageItems(document, message, items, nodes);
      matcher.Match(items, *type, result);
      mismatches += result.mismatches;
    }
    benchmark::DoNotOptimize(mismatches);
  }
}
BENCHMARK(BM_MatchOnly)->Arg(12500)->Arg(50000)->Unit(benchmark::kMillisecond);

// The items alone, built from the document's nodes for every message.
void BM_BuildItemsOnly(benchmark::State& state) {
  const result::ResultDocument& document = CdrDocument(static_cast<int>(state.range(0)));
  asn1::ItemTree items;
  std::vector<result::NodeId> nodes;
  for (auto _ : state) {
    std::size_t count = 0;
    for (result::NodeId message = 0; message < document.Tree().MessageCount(); ++message) {
      names::BuildMessageItems(document, message, items, nodes);
      count += items.Size();
    }
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_BuildItemsOnly)->Arg(12500)->Arg(50000)->Unit(benchmark::kMillisecond);

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream buffer;
  buffer << file.rdbuf();
  return buffer.str();
}

// The guess over the pkix set's top-level types on a certificate, from the items on.
void BM_GuessCertificate(benchmark::State& state) {
  static const asn1::ModuleSet set = asn1::ReadModuleFiles({kDataDir + "/modules/pkix"});
  result::ResultDocument document(result::LoaderSettings{true, false, 0});
  document.LoadResultText(
      ber::DecodeBer(ber::BytesToHex(ReadFile(kDataDir + "/samples/openssl-leaf-cert.der"))).value_or(""));
  document.InitialiseAllMessages();
  asn1::ItemTree items;
  std::vector<result::NodeId> nodes;
  names::BuildMessageItems(document, 0, items, nodes);
  for (auto _ : state) {
    const asn1::TypeMatcher matcher(set);
    const asn1::TypeGuess guess = asn1::GuessType(matcher, items);
    if (guess.Best() == nullptr || guess.Best()->name != "Certificate") state.SkipWithError("not a Certificate");
    benchmark::DoNotOptimize(guess.ranking.size());
  }
  state.counters["candidates"] = static_cast<double>(set.CandidateTopLevelTypes().size());
}
BENCHMARK(BM_GuessCertificate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
