/*
 * Builds one random BER encoding of an ASN.1 type by recursive descent. AppendValue resolves the
 * type, asks AppendContents for the contents octets, wraps them with AppendTlv under the innermost
 * tag and then each outer tag, and recurses through components, alternatives and elements. Finite
 * is consulted before taking optional components and CHOICE alternatives so recursive types still
 * end, and kHardDepth caps every recursion. INTEGER and OID values pass through m_lastKey into
 * m_keys, one map per SEQUENCE keyed by component identifier, where AppendOpen reads them to pick
 * the open type's table entry. All randomness comes from one seeded engine, so the same seed,
 * options and module set repeat the same output.
 */
#include "asn1/support/encoding_generator.h"

#include <algorithm>
#include <vector>

namespace asn1test {
namespace {

using asn1::Tag;
using asn1::TagClass;
using asn1::Type;
using asn1::TypeKind;

// Limit on nesting for both AppendValue and Finite's guard; past it an encoding fails instead of
// recursing further, which ends types that can only contain themselves.
constexpr int kHardDepth = 64;

// Definite length octets: below 128 a single short-form octet; otherwise 0x80 ORed with the count
// of big-endian length octets, then those octets. For 300 the octets are 01 2C, giving 82 01 2C.
void AppendLength(std::size_t length, std::string& out) {
  if (length < 0x80) {
    out.push_back(static_cast<char>(length));
    return;
  }
  std::string bytes;
  for (std::size_t rest = length; rest != 0; rest >>= 8) bytes.insert(bytes.begin(), static_cast<char>(rest & 0xFF));
  out.push_back(static_cast<char>(0x80 | bytes.size()));
  out += bytes;
}

// Identifier octets: the class enum's value goes in the top two bits and 0x20 marks the
// constructed form. Numbers from 31 up use the 0x1F marker followed by base-128 digits, most
// significant first, with the high bit set on all but the last; 300 gives the marker and then 82
// 2C.
void AppendIdentifier(const Tag& tag, bool constructed, std::string& out) {
  const auto classBits = static_cast<unsigned>(tag.tagClass) << 6;
  const unsigned form = constructed ? 0x20 : 0;
  if (tag.number < 31) {
    out.push_back(static_cast<char>(classBits | form | tag.number));
    return;
  }
  out.push_back(static_cast<char>(classBits | form | 0x1F));
  std::string arcs;
  for (std::uint32_t rest = tag.number; rest != 0; rest >>= 7)
    arcs.insert(arcs.begin(), static_cast<char>((rest & 0x7F) | (arcs.empty() ? 0 : 0x80)));
  out += arcs;
}

// INTEGER contents as the shortest big-endian two's complement: all eight octets are written, then
// a leading octet is dropped while it only repeats the sign of the next. 128 ends as 00 80, -1 as
// a single FF, 0 as a single 00.
std::string IntegerContents(std::int64_t value) {
  std::string bytes;
  for (int i = 7; i >= 0; --i)
    bytes.push_back(static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF));
  // Minimal two's complement: drop a leading octet that only repeats the sign.
  while (bytes.size() > 1 && ((bytes[0] == 0 && (bytes[1] & 0x80) == 0) ||
                              (static_cast<unsigned char>(bytes[0]) == 0xFF && (bytes[1] & 0x80) != 0)))
    bytes.erase(bytes.begin());
  return bytes;
}

// OBJECT IDENTIFIER contents from dotted decimal. The appended dot makes the loop push the final
// arc. The first two arcs merge as first*40+second, and each value is written in base 128 with the
// high bit on all but its last octet, so 1.2.840.113549 starts 2A 86 48.
std::string OidContents(const std::string& dotted) {
  std::vector<std::uint64_t> arcs;
  std::uint64_t arc = 0;
  for (char c : dotted + ".") {
    if (c == '.') {
      arcs.push_back(arc);
      arc = 0;
    } else {
      arc = arc * 10 + static_cast<std::uint64_t>(c - '0');
    }
  }
  // Fewer than two arcs cannot form the merged first value, so such a string is replaced by the
  // arcs 1.2.
  if (arcs.size() < 2) arcs = {1, 2};
  std::vector<std::uint64_t> encoded{arcs[0] * 40 + arcs[1]};
  encoded.insert(encoded.end(), arcs.begin() + 2, arcs.end());
  std::string out;
  for (std::uint64_t value : encoded) {
    std::string piece;
    do {
      piece.insert(piece.begin(), static_cast<char>((value & 0x7F) | (piece.empty() ? 0 : 0x80)));
      value >>= 7;
    } while (value != 0);
    out += piece;
  }
  return out;
}

// Kinds whose contents are themselves TLVs, so their identifier carries the constructed bit.
bool IsConstructedKind(TypeKind kind) {
  return kind == TypeKind::Sequence || kind == TypeKind::Set || kind == TypeKind::SequenceOf ||
         kind == TypeKind::SetOf || kind == TypeKind::External || kind == TypeKind::EmbeddedPdv;
}

}  // namespace

EncodingGenerator::EncodingGenerator(const asn1::ModuleSet& set, std::uint64_t seed, GeneratorOptions options)
    : m_set(set), m_random(seed), m_options(options) {}

// Clears the open-type keys so an earlier call leaves no values behind; a failed AppendValue gives
// an empty string and any partial output is discarded.
std::string EncodingGenerator::Encode(const Type& type) {
  std::string out;
  m_keys.clear();
  if (!AppendValue(type, 0, out)) return {};
  return out;
}

// Draws from [0, 1), so a probability of 0 is never taken and 1 always is.
bool EncodingGenerator::Chance(double probability) {
  return std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < probability;
}

// Both bounds are inclusive.
int EncodingGenerator::Uniform(int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(m_random);
}

// Budget counts the levels still allowed and guard the current depth; either running out reports
// the type as not finite. A SEQUENCE or SET needs every mandatory root component finite, a CHOICE
// at least one alternative, and every other kind counts as finite, including SEQUENCE OF, which
// can stay empty.
bool EncodingGenerator::Finite(const Type& type, int budget, int guard) {
  if (budget < 0 || guard > kHardDepth) return false;
  const Type& resolved = *type.Resolved();
  switch (resolved.kind) {
    case TypeKind::Sequence:
    case TypeKind::Set:
      for (const asn1::Component& component : resolved.components) {
        if (component.presence != asn1::Presence::Mandatory || component.isExtension) continue;
        if (!Finite(*component.type, budget - 1, guard + 1)) return false;
      }
      return true;
    case TypeKind::Choice:
      return std::any_of(resolved.components.begin(), resolved.components.end(),
                         [&](const asn1::Component& a) { return Finite(*a.type, budget - 1, guard + 1); });
    default:
      return true;
  }
}

// Only constructed items may take the indefinite form: length octet 0x80, the contents, then two
// zero octets as end-of-contents. Everything else gets a definite length.
void EncodingGenerator::AppendTlv(const Tag& tag, bool constructed, const std::string& contents, std::string& out) {
  AppendIdentifier(tag, constructed, out);
  if (constructed && Chance(m_options.indefiniteChance)) {
    out.push_back(static_cast<char>(0x80));
    out += contents;
    out.append(2, '\0');
    return;
  }
  AppendLength(contents.size(), out);
  out += contents;
}

bool EncodingGenerator::AppendValue(const Type& type, int depth, std::string& out) {
  if (depth > kHardDepth) return false;
  const Type& resolved = *type.Resolved();
  const TypeKind kind = resolved.kind;
  const bool ownTagInList = kind != TypeKind::Choice && kind != TypeKind::Open && kind != TypeKind::Unresolved;
  std::vector<Tag> tags = type.tags;
  std::string value;
  if (ownTagInList) {
    bool constructed = IsConstructedKind(kind);
    std::string contents;
    if (!AppendContents(type, resolved, depth, contents, constructed)) return false;
    Tag own = tags.empty() ? Tag{TagClass::Universal, asn1::UniversalTagNumber(kind).value_or(5)} : tags.back();
    if (!tags.empty()) tags.pop_back();
    AppendTlv(own, constructed, contents, value);
  } else if (kind == TypeKind::Choice) {
    std::vector<const asn1::Component*> usable;
    for (const asn1::Component& alternative : resolved.components) {
      // Extension alternatives are considered only three times in ten. Below softDepth an
      // alternative must end within three levels, at or beyond it within one, which steers deep
      // values toward short alternatives.
      if (alternative.isExtension && !Chance(0.3)) continue;
      if (Finite(*alternative.type, depth < m_options.softDepth ? 3 : 1, depth)) usable.push_back(&alternative);
    }
    // When no alternative passes the tight budget, any that ends before kHardDepth is accepted; if
    // none does, the whole value fails.
    if (usable.empty()) {
      for (const asn1::Component& alternative : resolved.components)
        if (Finite(*alternative.type, kHardDepth - depth, depth)) usable.push_back(&alternative);
    }
    if (usable.empty()) return false;
    const asn1::Component* chosen = usable[static_cast<std::size_t>(Uniform(0, static_cast<int>(usable.size()) - 1))];
    if (!AppendValue(*chosen->type, depth + 1, value)) return false;
  } else if (kind == TypeKind::Open) {
    if (!AppendOpen(type, depth, value)) return false;
  } else {
    // An unresolved type takes any value: a NULL.
    value = std::string("\x05\x00", 2);
  }
  // Reverse order applies the innermost remaining tag first, so the first tag in the list ends up
  // outermost.
  for (auto tag = tags.rbegin(); tag != tags.rend(); ++tag) {
    std::string wrapped;
    AppendTlv(*tag, true, value, wrapped);
    value = std::move(wrapped);
  }
  out += value;
  return true;
}

// Chooses the type of an open value from its table; the resolved type's table wins over one on the
// type itself. The related path's last segment after '@', '.' or '/' names a sibling component,
// and its recorded value selects the table entry. Without a table, a recorded value or a matching
// entry, a NULL encoding is written instead.
bool EncodingGenerator::AppendOpen(const Type& type, int depth, std::string& out) {
  const asn1::OpenTypeTable* table = type.Resolved()->openTable;
  if (table == nullptr) table = type.openTable;
  if (table != nullptr) {
    const std::string& path = table->relatedPath;
    const std::size_t cut = path.find_last_of("@./");
    const std::string related = cut == std::string::npos ? path : path.substr(cut + 1);
    auto key = m_keys.find(related);
    if (key != m_keys.end()) {
      if (const Type* actual = table->Find(key->second)) return AppendValue(*actual, depth + 1, out);
    }
  }
  out += std::string("\x05\x00", 2);
  return true;
}

// Each SEQUENCE or SET gets a fresh m_keys by swapping the outer map away, and both exits swap it
// back, so keys of a nested structure never reach the enclosing one's open types.
bool EncodingGenerator::AppendComponents(const Type& resolved, int depth, std::string& out) {
  std::map<std::string, std::string> outerKeys;
  outerKeys.swap(m_keys);
  const bool shallow = depth >= m_options.softDepth;
  for (const asn1::Component& component : resolved.components) {
    const bool mandatory = component.presence == asn1::Presence::Mandatory && !component.isExtension;
    // Optional, DEFAULT and extension components are all left out at or beyond softDepth, are
    // otherwise taken six times in ten, and are taken only when they can end within the remaining
    // depth.
    if (!mandatory && (shallow || !Chance(0.6))) continue;
    if (!mandatory && !Finite(*component.type, kHardDepth - depth - 1, depth)) continue;
    std::string value;
    // Cleared so the key recorded below comes only from this component's own encoding.
    m_lastKey.clear();
    if (!AppendValue(*component.type, depth + 1, value)) {
      // A failing optional component is just left out, and its partial output goes with the local
      // string; a failing mandatory one fails the structure.
      if (!mandatory) continue;
      m_keys.swap(outerKeys);
      return false;
    }
    if (!m_lastKey.empty()) m_keys[component.identifier] = m_lastKey;
    out += value;
  }
  m_keys.swap(outerKeys);
  return true;
}

// Writes the contents octets for the resolved kind, sets constructed when the chosen form differs
// from IsConstructedKind, and records INTEGER and OID values in m_lastKey.
bool EncodingGenerator::AppendContents(const Type& type, const Type& resolved, int depth, std::string& out,
                                       bool& constructed) {
  (void)type;
  static const char* const kLetters = "abcdefghijklmnopqrstuvwxyz";
  switch (resolved.kind) {
    case TypeKind::Boolean:
      out.push_back(Chance(0.5) ? '\xFF' : '\0');
      return true;
    case TypeKind::Integer:
    case TypeKind::Enumerated: {
      std::vector<std::int64_t> values;
      for (const asn1::NamedNumber& named : resolved.namedNumbers)
        if (!named.isExtension) values.push_back(named.value);
      // A random number in [-200, 70000]. It is replaced by a named non-extension value always for
      // ENUMERATED and half the time for INTEGER.
      std::int64_t value = Uniform(-200, 70000);
      if (!values.empty() && (resolved.kind == TypeKind::Enumerated || Chance(0.5)))
        value = values[static_cast<std::size_t>(Uniform(0, static_cast<int>(values.size()) - 1))];
      out += IntegerContents(value);
      m_lastKey = std::to_string(value);
      return true;
    }
    case TypeKind::Real:
    case TypeKind::Null:
      return true;
    case TypeKind::BitString:
      // The first octet states zero unused bits, so one or two whole data octets follow.
      out.push_back('\0');
      for (int i = Uniform(1, 2); i > 0; --i) out.push_back(static_cast<char>(Uniform(0, 255)));
      return true;
    case TypeKind::OctetString: {
      std::string bytes;
      for (int i = Uniform(1, 8); i > 0; --i) bytes.push_back(static_cast<char>(Uniform(0, 255)));
      // Segmented form: two primitive OCTET STRING segments holding the halves; with one byte the
      // first segment is empty. Setting constructed makes AppendValue mark the outer identifier to
      // match.
      if (Chance(m_options.segmentedChance)) {
        constructed = true;
        AppendTlv(Tag{TagClass::Universal, 4}, false, bytes.substr(0, bytes.size() / 2), out);
        AppendTlv(Tag{TagClass::Universal, 4}, false, bytes.substr(bytes.size() / 2), out);
        return true;
      }
      out += bytes;
      return true;
    }
    case TypeKind::ObjectIdentifier: {
      const auto& values = m_set.OidValues();
      const std::string dotted =
          values.empty() ? "1.2.840.113549"
                         : values[static_cast<std::size_t>(Uniform(0, static_cast<int>(values.size()) - 1))].dotted;
      out += OidContents(dotted);
      m_lastKey = dotted;
      return true;
    }
    case TypeKind::RelativeOid:
      // A single arc below 128 fits one octet with the high bit clear.
      out.push_back(static_cast<char>(Uniform(0, 127)));
      return true;
    case TypeKind::UtcTime:
      out += "260101120000Z";
      return true;
    case TypeKind::GeneralizedTime:
      out += "20260101120000Z";
      return true;
    case TypeKind::NumericString:
      for (int i = Uniform(1, 8); i > 0; --i) out.push_back(static_cast<char>('0' + Uniform(0, 9)));
      return true;
    case TypeKind::BmpString:
      // BMPString characters take two octets and UniversalString characters four, with the high
      // octets zero.
      for (int i = Uniform(1, 4); i > 0; --i) out += std::string("\0", 1) + kLetters[Uniform(0, 25)];
      return true;
    case TypeKind::UniversalString:
      for (int i = Uniform(1, 4); i > 0; --i) out += std::string("\0\0\0", 3) + kLetters[Uniform(0, 25)];
      return true;
    case TypeKind::Sequence:
    case TypeKind::Set:
      return AppendComponents(resolved, depth, out);
    case TypeKind::SequenceOf:
    case TypeKind::SetOf: {
      if (resolved.element == nullptr) return true;
      // At or beyond softDepth lists are empty. An element that fails to encode ends the list
      // early but keeps the elements already written.
      const int count = depth >= m_options.softDepth ? 0 : Uniform(0, m_options.maxElements);
      for (int i = 0; i < count; ++i) {
        std::string element;
        if (!AppendValue(*resolved.element, depth + 1, element)) break;
        out += element;
      }
      return true;
    }
    case TypeKind::External:
    case TypeKind::EmbeddedPdv:
      // EXTERNAL and EMBEDDED PDV get empty contents, still marked constructed.
      return true;
    default:
      // Other character strings and times: letters.
      for (int i = Uniform(1, 8); i > 0; --i) out.push_back(kLetters[Uniform(0, 25)]);
      return true;
  }
}

}  // namespace asn1test
