// Random valid BER encodings of a type of a loaded module set: data for the matcher's
// tests, its fuzz target and the call-detail record stream of the benchmarks.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "asn1/module_set.h"

namespace asn1test {

struct GeneratorOptions {
  // Below this depth of nesting every OPTIONAL component is left out, every SEQUENCE OF
  // is empty and a CHOICE takes an alternative that ends soonest.
  int softDepth = 6;
  // Most elements of a SEQUENCE OF.
  int maxElements = 3;
  // Chance that a constructed item uses the indefinite length form.
  double indefiniteChance = 0.0;
  // Chance that an OCTET STRING comes as a constructed string of segments.
  double segmentedChance = 0.0;
};

// Encodes values of types chosen at random under the module text's rules: components
// in order, alternatives by tag, DEFAULT and OPTIONAL components sometimes left out,
// named numbers and known OIDs for values (so that open types find their table entries).
class EncodingGenerator {
 public:
  EncodingGenerator(const asn1::ModuleSet& set, std::uint64_t seed, GeneratorOptions options = {});

  // One encoding of `type`; empty when the type has no finite value (a component that
  // must contain itself).
  std::string Encode(const asn1::Type& type);

 private:
  // Appends the full encoding of `type` (tags, length, contents) to `out`.
  bool AppendValue(const asn1::Type& type, int depth, std::string& out);
  bool AppendContents(const asn1::Type& type, const asn1::Type& resolved, int depth, std::string& out,
                      bool& constructed);
  bool AppendComponents(const asn1::Type& resolved, int depth, std::string& out);
  bool AppendOpen(const asn1::Type& type, int depth, std::string& out);
  // Wraps `contents` in an identifier and length for `tag`.
  void AppendTlv(const asn1::Tag& tag, bool constructed, const std::string& contents, std::string& out);
  // True when `type` can be encoded within `budget` more levels.
  bool Finite(const asn1::Type& type, int budget, int guard);
  bool Chance(double probability);
  int Uniform(int low, int high);

  const asn1::ModuleSet& m_set;
  std::mt19937_64 m_random;
  GeneratorOptions m_options;
  // Values of the components of the SEQUENCE being encoded, by identifier, for open types.
  std::map<std::string, std::string> m_keys;
  // The OID (dotted) or INTEGER (decimal) value encoded last.
  std::string m_lastKey;
  std::map<const asn1::Type*, int> m_finiteDepth;
};

}  // namespace asn1test
