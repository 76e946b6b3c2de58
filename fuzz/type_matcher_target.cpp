/*
 * Fuzzes the type matcher against one fixed module that uses every rule it supports. The first
 * input byte picks a type and a mode. In one mode the remaining bytes go straight to the BER
 * decoder, whose result document becomes an item tree for message 0. In the other they seed a
 * random valid encoding of the type, which is then damaged at a few places. MatchPduBytes runs the
 * match and, when asked, a type guess, and traps through FUZZ_REQUIRE on any broken invariant of
 * the results.
 */
#include "fuzz/type_matcher_target.h"

#include "fuzz/fuzz_check.h"

#include "asn1/module_reader.h"
#include "asn1/support/encoding_generator.h"
#include "asn1/type_guess.h"
#include "asn1/type_matcher.h"
#include "ber/ber_decoder.h"
#include "names/document_items.h"
#include "result/result_document.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {
namespace {

// Every rule the matcher has: order, sets, choices inside choices, explicit tags,
// extensions, named values, recursion, an open type with a table, an undefined type.
constexpr const char* kMatcherModule = R"(
Fuzz DEFINITIONS IMPLICIT TAGS ::= BEGIN
Record ::= [APPLICATION 1] SEQUENCE {
  id INTEGER { first(1), last(99) },
  kind Kind DEFAULT one,
  name [0] IA5String OPTIONAL,
  flags [1] BIT STRING { a(0), b(1), c(7) } OPTIONAL,
  pieces [2] SEQUENCE OF piece Piece OPTIONAL,
  pick Pick,
  attr Attribute OPTIONAL,
  ...,
  later [9] BOOLEAN OPTIONAL
}
Kind ::= ENUMERATED { one, two, ..., three }
Piece ::= SET { x [0] INTEGER, y [1] OCTET STRING OPTIONAL, z [2] EXPLICIT Pick OPTIONAL }
Pick ::= CHOICE { n NULL, t [3] Tree, inner Inner, ... }
Inner ::= CHOICE { u UTF8String, g GeneralizedTime }
Tree ::= SEQUENCE { value INTEGER, kids SEQUENCE OF Tree }
ATTR ::= CLASS { &id OBJECT IDENTIFIER UNIQUE, &Type }
Attrs ATTR ::= { { &id id-one, &Type INTEGER } | { &id id-two, &Type Piece } }
Attribute ::= SEQUENCE { id ATTR.&id({Attrs}), value ATTR.&Type({Attrs}{@id}) }
Loose ::= SEQUENCE { known INTEGER, unknown Missing OPTIONAL }
id-one OBJECT IDENTIFIER ::= { 1 3 6 1 1 }
id-two OBJECT IDENTIFIER ::= { 1 3 6 1 2 }
END
)";

const asn1::ModuleSet& MatcherSet() {
  // Parsed once on first use and shared by every later run.
  static const asn1::ModuleSet set = asn1::ReadModuleText(kMatcherModule, "fuzz.asn");
  return set;
}

// Two upper-case digits per byte, high nibble first: byte 0x3A gives "3A".
std::string MatcherHexOf(std::string_view bytes) {
  static const char* const kDigits = "0123456789ABCDEF";
  std::string hex;
  for (char c : bytes) {
    hex.push_back(kDigits[(static_cast<unsigned char>(c) >> 4) & 0xF]);
    hex.push_back(kDigits[static_cast<unsigned char>(c) & 0xF]);
  }
  return hex;
}

// Matches the first message of the engine's document of `bytes` and checks what any
// match must hold; returns the mismatches, or -1 when the engine made no message.
long MatchPduBytes(std::string_view bytes, const asn1::Type& type, bool guess) {
  // The decoder takes hex text, not bytes.
  const std::optional<std::string> xml = ber::DecodeBer(MatcherHexOf(bytes));
  if (!xml) return -1;
  result::ResultDocument document(result::LoaderSettings{true, false, 0});
  if (document.LoadResultText(*xml) != result::LoadStatus::Ok) return -1;
  if (document.InitialiseAllMessages() != result::LoadStatus::Ok || document.Tree().MessageCount() == 0) return -1;
  asn1::ItemTree items;
  std::vector<result::NodeId> nodes;
  names::BuildMessageItems(document, 0, items, nodes);
  if (items.Size() == 0) return -1;
  FUZZ_REQUIRE(nodes.size() == items.Size());

  const asn1::TypeMatcher matcher(MatcherSet());
  const asn1::MatchResult result = matcher.Match(items, type);
  // A match reports on every item, so its per-item list is as long as the tree, and its counts
  // cannot pass the item count.
  FUZZ_REQUIRE(result.items.size() == items.Size());
  FUZZ_REQUIRE(result.matchedItems <= items.Size());
  FUZZ_REQUIRE(result.matchedBeforeMismatch <= items.Size());
  FUZZ_REQUIRE(!result.items[0].type.empty());
  std::size_t mismatches = 0;
  for (std::uint32_t i = 0; i < items.Size(); ++i) {
    // Each subtree end lies past its own item and within the tree, which the inner loop relies on.
    FUZZ_REQUIRE(items.End(i) > i && items.End(i) <= items.Size());
    if (result.items[i].mismatch.empty()) continue;
    ++mismatches;
    // Nothing below a mismatch is named.
    for (std::uint32_t below = i + 1; below < items.End(i); ++below)
      FUZZ_REQUIRE(result.items[below].type.empty() && result.items[below].field.empty());
  }
  FUZZ_REQUIRE(mismatches == result.mismatches);
  if (guess) {
    // The guess must report its ties within the ranking and list candidates by matched items, most
    // first.
    const asn1::TypeGuess ranked = asn1::GuessType(matcher, items);
    FUZZ_REQUIRE(ranked.tiedAtTop <= ranked.ranking.size());
    for (std::size_t i = 1; i < ranked.ranking.size(); ++i)
      FUZZ_REQUIRE(ranked.ranking[i - 1].matchedItems >= ranked.ranking[i].matchedItems);
  }
  return static_cast<long>(mismatches);
}

}  // namespace

void RunTypeMatcherTarget(std::string_view input) {
  // One selector byte and at least one more are needed.
  if (input.size() < 2) return;
  static const char* const kTypes[] = {"Record", "Piece", "Pick", "Tree", "Attribute", "Loose"};
  const auto selector = static_cast<unsigned char>(input[0]);
  // The low seven bits pick the type modulo six. Selector 0xC7 gives 0x47 = 71 and 71 % 6 = 5, so
  // Loose. Its set top bit chooses the generator path, and bit 0x40 asks for indefinite lengths
  // and segments half the time.
  const asn1::Type* type = MatcherSet().FindType(kTypes[(selector & 0x7F) % 6]);
  FUZZ_REQUIRE(type != nullptr);
  input.remove_prefix(1);
  if ((selector & 0x80) == 0) {
    // In raw mode the BER input is capped at 4096 bytes, and bit 0x40 turns on the type guess.
    MatchPduBytes(input.substr(0, 4096), *type, (selector & 0x40) != 0);
    return;
  }
  // A seed from the next eight bytes; each further pair of bytes overwrites one byte.
  std::uint64_t seed = 0;
  // Bytes enter big-endian; with fewer than eight left the seed is just shorter.
  for (std::size_t i = 0; i < 8 && i < input.size(); ++i) seed = (seed << 8) | static_cast<unsigned char>(input[i]);
  input.remove_prefix(std::min<std::size_t>(8, input.size()));
  asn1test::GeneratorOptions options;
  options.indefiniteChance = (selector & 0x40) != 0 ? 0.5 : 0.0;
  options.segmentedChance = options.indefiniteChance;
  asn1test::EncodingGenerator generator(MatcherSet(), seed, options);
  std::string bytes = generator.Encode(*type);
  if (bytes.empty() || bytes.size() > 65536) return;
  // With no pair left to damage it, the encoding is matched as generated. MatchPduBytes gives -1
  // when no message comes out, so this check also requires the decoder to read the encoding.
  if (input.size() < 2) {
    // A valid encoding matches without a mismatch.
    FUZZ_REQUIRE(MatchPduBytes(bytes, *type, false) == 0);
    return;
  }
  // At most eight pairs are used. The first byte of a pair, modulo the encoding length, picks the
  // position and the second is written there: pair 0x05 0xFF on a three-byte encoding sets byte 2
  // to 0xFF. The damaged bytes are matched with the guess on.
  for (std::size_t i = 0; i + 1 < input.size() && i < 16; i += 2)
    bytes[static_cast<unsigned char>(input[i]) % bytes.size()] = input[i + 1];
  MatchPduBytes(bytes, *type, true);
}

}  // namespace fuzz
