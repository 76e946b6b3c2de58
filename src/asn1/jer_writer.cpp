/*
 * Writes one decoded PDU as JER by walking its item tree together with the ASN.1 type. Run::Value
 * peels explicit tag wrappers, picks CHOICE alternatives by their first tags and finds open types
 * through components already matched. It sends SEQUENCE and SET to Components, lists to Elements
 * and everything else to Primitive. An item that does not fit its type is written as
 * {"encoding":"..."} with the hex of its whole encoding. Components keeps its bookkeeping on three
 * stacks shared by all nesting levels and cuts each back to where it began before returning.
 */
#include "asn1/jer_writer.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "asn1/item_values.h"

namespace asn1 {
namespace {

// As the matcher: deeper data and longer chains of untagged CHOICEs stay encodings.
constexpr int kMaxDepth = 1500;
// Steps count the untagged CHOICE alternatives and open types taken on one item without moving to
// another.
constexpr int kMaxStepsOnOneItem = 64;
constexpr std::uint32_t kNoValue = UINT32_MAX;
constexpr char kHexDigits[] = "0123456789ABCDEF";

// An item the document marks as any reserved universal fits each of universal tags 11 to 15 and
// 28, so universal 12 matches it whatever its number.
bool TagFits(const Item& item, const Tag& tag) {
  if (item.tagClass != tag.tagClass) return false;
  if (item.number == tag.number) return true;
  return item.anyReservedUniversal && tag.tagClass == TagClass::Universal &&
         ((tag.number >= 11 && tag.number <= 15) || tag.number == 28);
}

bool Fits(const TypeMatcher::FirstTags& first, const Item& item) {
  // A component whose first tags are open accepts any item.
  if (first.any) return true;
  return std::any_of(first.tags.begin(), first.tags.end(), [&](const Tag& tag) { return TagFits(item, tag); });
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Hex digits as upper case, blanks left out. Written in place: records are mostly hex.
void AppendHexDigits(std::string& out, std::string_view hex) {
  const std::size_t at = out.size();
  // Sized for the worst case, then cut back to the digits written: "0a 1B" gives "0A1B".
  out.resize(at + hex.size());
  char* write = out.data() + at;
  for (const char c : hex) {
    if (c >= 'a' && c <= 'f') {
      *write++ = static_cast<char>(c - 'a' + 'A');
    } else if (HexValue(c) >= 0) {
      *write++ = c;
    }
  }
  out.resize(static_cast<std::size_t>(write - out.data()));
}

void AppendBytesHex(std::string& out, std::string_view bytes) {
  const std::size_t at = out.size();
  out.resize(at + 2 * bytes.size());
  char* write = out.data() + at;
  for (const char c : bytes) {
    *write++ = kHexDigits[static_cast<unsigned char>(c) >> 4];
    *write++ = kHexDigits[static_cast<unsigned char>(c) & 0xF];
  }
}

void AppendUtf8(std::string& out, std::uint32_t code) {
  // Code points past U+10FFFF and surrogates become U+FFFD; U+00E9 is written as C3 A9.
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The length of the valid UTF-8 sequence at the start of `text`; 0 when there is none
// (overlong forms, surrogates and code points past U+10FFFF are not valid).
std::size_t Utf8SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  std::uint32_t code = 0;
  std::uint32_t least = 0;
  // Leads C0, C1 and F5 to FF never start a valid sequence, and neither does a continuation byte.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  // The least value per length rejects overlong forms: E0 80 80 decodes to 0, which is below
  // 0x800, so the result is 0.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// The decimal digits of a two's complement integer of any length.
std::string BigDecimal(std::string_view bytes) {
  // A negative value is negated in two's complement, inverting every octet and adding one from the
  // last, and the sign is put back at the end.
  const bool negative = !bytes.empty() && (static_cast<unsigned char>(bytes[0]) & 0x80) != 0;
  std::vector<std::uint8_t> magnitude(bytes.begin(), bytes.end());
  if (negative) {
    for (std::uint8_t& octet : magnitude) octet = static_cast<std::uint8_t>(~octet);
    for (auto it = magnitude.rbegin(); it != magnitude.rend(); ++it) {
      if (++*it != 0) break;
    }
  }
  std::string digits;
  std::size_t start = 0;
  // Each pass divides the big-endian magnitude by 10 in place and keeps the remainder as the next
  // lowest digit; leading zero octets are skipped so the loop ends. FF 38 gives magnitude 00 C8,
  // which is 200, and the text -200.
  while (start < magnitude.size()) {
    std::uint32_t remainder = 0;
    for (std::size_t i = start; i < magnitude.size(); ++i) {
      const std::uint32_t value = (remainder << 8) | magnitude[i];
      magnitude[i] = static_cast<std::uint8_t>(value / 10);
      remainder = value % 10;
    }
    digits += static_cast<char>('0' + remainder);
    while (start < magnitude.size() && magnitude[start] == 0) ++start;
  }
  // No octets at all give "0".
  if (digits.empty()) digits = "0";
  // The sign is appended before the reversal so it ends up in front.
  if (negative) digits += '-';
  std::reverse(digits.begin(), digits.end());
  return digits;
}

// The arcs of RELATIVE-OID contents, dotted; none when they are malformed.
std::optional<std::string> RelativeArcs(std::string_view bytes) {
  std::string dotted;
  std::uint64_t arc = 0;
  bool inArc = false;
  for (const char c : bytes) {
    const auto octet = static_cast<unsigned char>(c);
    if (!inArc && octet == 0x80) return std::nullopt;
    // Checked before the shift so no high bits of the arc are lost.
    if (arc > (~std::uint64_t{0} >> 7)) return std::nullopt;
    arc = (arc << 7) | (octet & 0x7F);
    inArc = (octet & 0x80) != 0;
    if (inArc) continue;
    if (!dotted.empty()) dotted += '.';
    dotted += std::to_string(arc);
    arc = 0;
  }
  // Contents with no arc are refused. Unlike in DottedOid, no arcs are split off the first
  // subidentifier.
  if (inArc || dotted.empty()) return std::nullopt;
  return dotted;
}

bool IsTextKind(TypeKind kind) {
  switch (kind) {
    case TypeKind::ObjectDescriptor:
    case TypeKind::Utf8String:
    case TypeKind::NumericString:
    case TypeKind::PrintableString:
    case TypeKind::TeletexString:
    case TypeKind::VideotexString:
    case TypeKind::Ia5String:
    case TypeKind::GraphicString:
    case TypeKind::VisibleString:
    case TypeKind::GeneralString:
    case TypeKind::UtcTime:
    case TypeKind::GeneralizedTime:
    case TypeKind::Time:
    case TypeKind::Date:
    case TypeKind::TimeOfDay:
    case TypeKind::DateTime:
    case TypeKind::Duration:
    case TypeKind::OidIri:
    case TypeKind::RelativeOidIri:
      return true;
    default:
      return false;
  }
}

// Kinds whose value may come as constructed segments whose contents join.
bool IsSegmentedKind(TypeKind kind) {
  return IsTextKind(kind) || kind == TypeKind::OctetString || kind == TypeKind::BmpString ||
         kind == TypeKind::UniversalString;
}

// The last step of a related component's path as the constraint writes it.
std::string_view RelatedIdentifier(std::string_view path) {
  // Takes the text after the last '@', '.' or '/': "@.id" and "../id" both give "id".
  const std::size_t cut = path.find_last_of("@./");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// One PDU written as JER.
class Run {
 public:
  // hex holds the input from byte base on, two characters per byte; out is appended to.
  Run(const TypeMatcher& matcher, const ItemTree& items, std::string_view hex, std::uint64_t base, std::string& out)
      : m_matcher(matcher), m_items(items), m_hex(hex), m_base(base), m_out(out) {}

  // Writes item `index` as a value of `type`; returns the item holding the value
  // inside any explicit tags, or kNoValue when it was written as its encoding.
  std::uint32_t Value(std::uint32_t index, const Type& type, int depth, int steps);

 private:
  // A component matched at some open level, newest last, with the item holding its value;
  // OpenActual searches these for the key of an open type.
  struct Matched {
    const Component* component;
    std::uint32_t valueItem;
  };

  std::uint64_t ItemEnd(std::uint32_t index) const;
  std::uint32_t Encoding(std::uint32_t index);
  // Identifiers are letters, digits and hyphens (and the writer's own "#..." names):
  // nothing to escape.
  void Key(std::string_view identifier) {
    m_out += '"';
    m_out.append(identifier);
    m_out += "\":";
  }
  void Components(std::uint32_t index, const Type& resolved, bool ordered, int depth);
  void Elements(std::uint32_t index, const Type& resolved, int depth);
  const Type* OpenActual(const Type& type) const;
  bool ContentBytes(std::uint32_t index, std::string& bytes) const;
  bool Primitive(std::uint32_t index, const Type& resolved);

  const TypeMatcher& m_matcher;
  const ItemTree& m_items;
  std::string_view m_hex;
  std::uint64_t m_base;
  std::string& m_out;
  std::vector<Matched> m_matched;
  // Per-component used marks of every open SET or SEQUENCE level, each level stacked on its
  // parent's.
  std::vector<std::uint8_t> m_used;
  // Children no component took, kept until their level writes them.
  std::vector<std::uint32_t> m_unknown;
  // Scratch space for the contents octets of one primitive value.
  std::string m_bytes;
};

std::uint64_t Run::ItemEnd(std::uint32_t index) const {
  const Item& item = m_items.At(index);
  // An indefinite item's end is found through its last child, recursing into nested indefinite
  // ones; with no children it is the contents end plus 2.
  if (!item.indefinite) return item.contentOffset + item.contentLength;
  std::uint32_t last = kNoValue;
  for (std::uint32_t child = ItemTree::FirstChild(index); child < m_items.End(index);
       child = m_items.NextSibling(child))
    last = child;
  // The end-of-contents octets follow the last child.
  return (last == kNoValue ? item.contentOffset + item.contentLength : ItemEnd(last)) + 2;
}

std::uint32_t Run::Encoding(std::uint32_t index) {
  // Offsets are made relative to base and doubled for hex characters. The end is cut to the text
  // held, as a broken item can run past it.
  const std::uint64_t begin = 2 * (m_items.At(index).headerOffset - m_base);
  const std::uint64_t end = std::min<std::uint64_t>(2 * (ItemEnd(index) - m_base), m_hex.size());
  m_out += "{\"encoding\":\"";
  if (begin < end) AppendHexDigits(m_out, m_hex.substr(begin, end - begin));
  m_out += "\"}";
  return kNoValue;
}

std::uint32_t Run::Value(std::uint32_t index, const Type& type, int depth, int steps) {
  // Past either limit the item stays an encoding, which also ends recursion on deep data or on
  // chains of untagged CHOICEs.
  if (depth > kMaxDepth || steps > kMaxStepsOnOneItem) return Encoding(index);
  const Type& resolved = *type.Resolved();
  const TypeKind kind = resolved.kind;
  const std::vector<Tag>& tags = type.tags;
  // For CHOICE, open and unresolved types every listed tag is an explicit wrapper; for other kinds
  // the last tag is the item's own. INTEGER with tags [0] and [1] thus has one wrapper, [0], and
  // its value item must carry [1].
  const bool ownTagInList = kind != TypeKind::Choice && kind != TypeKind::Open && kind != TypeKind::Unresolved;
  const std::size_t wrappers = ownTagInList ? (tags.empty() ? 0 : tags.size() - 1) : tags.size();

  std::uint32_t current = index;
  for (std::size_t w = 0; w < wrappers; ++w) {
    const Item& wrapper = m_items.At(current);
    // A wrapper must be a constructed, whole item with exactly one child, which is where the value
    // sits.
    if (!TagFits(wrapper, tags[w]) || !wrapper.constructed || wrapper.broken || m_items.ChildCount(current) != 1)
      return Encoding(index);
    current = ItemTree::FirstChild(current);
    ++depth;
  }
  const Item& item = m_items.At(current);
  // A broken value item is never decoded, and the encoding written starts at the outermost
  // wrapper.
  if (item.broken) return Encoding(index);

  switch (kind) {
    case TypeKind::Unresolved:
      return Encoding(index);
    case TypeKind::Choice: {
      // Alternatives are tried in order and the first whose first tags fit the item wins. The
      // alternative is decoded on the same item, so steps rises.
      const std::vector<const TypeMatcher::FirstTags*>& firstTags = m_matcher.ComponentFirstTags(resolved);
      for (std::size_t j = 0; j < resolved.components.size(); ++j) {
        if (!Fits(*firstTags[j], item)) continue;
        m_out += '{';
        Key(resolved.components[j].identifier);
        const std::uint32_t value = Value(current, *resolved.components[j].type, depth, steps + 1);
        m_out += '}';
        return value;
      }
      return Encoding(index);
    }
    case TypeKind::Open: {
      const Type* actual = OpenActual(type);
      // Without a known actual type, only the value inside the wrappers is written as an encoding.
      if (actual == nullptr) return Encoding(current);
      return Value(current, *actual, depth, steps + 1);
    }
    default:
      break;
  }

  // The own tag is the last listed tag, or else the kind's universal tag; with neither, the tag is
  // not checked.
  std::optional<Tag> ownTag;
  if (!tags.empty()) {
    ownTag = tags.back();
  } else if (const auto universal = UniversalTagNumber(kind)) {
    ownTag = Tag{TagClass::Universal, *universal};
  }
  if (ownTag && !TagFits(item, *ownTag)) return Encoding(index);
  switch (kind) {
    case TypeKind::Sequence:
    case TypeKind::Set:
      if (!item.constructed) return Encoding(index);
      Components(current, resolved, kind == TypeKind::Sequence, depth + 1);
      return current;
    case TypeKind::SequenceOf:
    case TypeKind::SetOf:
      if (!item.constructed || resolved.element == nullptr) return Encoding(index);
      Elements(current, resolved, depth + 1);
      return current;
    default:
      break;
  }
  // Only the segmented kinds may be constructed, and ContentBytes joins their segments.
  if (item.constructed && !IsSegmentedKind(kind)) return Encoding(index);
  const std::size_t mark = m_out.size();
  // The value item is returned so OpenActual can read a key from it.
  if (Primitive(current, resolved)) return current;
  // A failed Primitive may have written part of its text, so the output is cut back before the
  // encoding.
  m_out.resize(mark);
  return Encoding(index);
}

// Matches children to components greedily: each child takes the first unused component whose first
// tags fit. In a SEQUENCE the search starts after the last match, and a mandatory root component
// that does not fit blocks it, so children cannot skip past it. Leftover children go under
// "#unmatched" when something blocked them or the type has no extension marker, and otherwise
// under "#extensions", each written as an encoding.
void Run::Components(std::uint32_t index, const Type& resolved, bool ordered, int depth) {
  const std::vector<Component>& components = resolved.components;
  // The three stacks are shared with nested calls; these bases mark this level's part.
  const std::size_t usedBase = m_used.size();
  m_used.resize(usedBase + components.size(), 0);
  const std::size_t matchedBase = m_matched.size();
  const std::size_t unknownBase = m_unknown.size();
  const std::vector<const TypeMatcher::FirstTags*>& firstTags = m_matcher.ComponentFirstTags(resolved);
  bool mismatch = false;
  bool first = true;
  std::size_t next = 0;
  m_out += '{';
  for (std::uint32_t child = ItemTree::FirstChild(index); child < m_items.End(index);
       child = m_items.NextSibling(child)) {
    const Item& item = m_items.At(child);
    std::optional<std::size_t> found;
    bool blocked = false;
    for (std::size_t j = ordered ? next : 0; j < components.size(); ++j) {
      if (!m_used[usedBase + j] && Fits(*firstTags[j], item)) {
        found = j;
        break;
      }
      if (ordered && components[j].presence == Presence::Mandatory && !components[j].isExtension) {
        blocked = true;
        break;
      }
    }
    if (!found) {
      // One mismatch is enough to label the whole leftover list as unmatched.
      if (blocked || !resolved.extensible) mismatch = true;
      m_unknown.push_back(child);
      continue;
    }
    const Component& component = components[*found];
    m_used[usedBase + *found] = 1;
    if (ordered) next = *found + 1;
    if (!first) m_out += ',';
    first = false;
    Key(component.identifier);
    // Steps restart at 0 because this is a new item.
    const std::uint32_t valueItem = Value(child, *component.type, depth, 0);
    // Recorded after its value, so that the open type of a later sibling, or one nested in it, can
    // find this component as its key.
    m_matched.push_back({&component, valueItem});
  }
  if (m_unknown.size() > unknownBase) {
    if (!first) m_out += ',';
    Key(mismatch ? "#unmatched" : "#extensions");
    m_out += '[';
    for (std::size_t k = unknownBase; k < m_unknown.size(); ++k) {
      if (k > unknownBase) m_out += ',';
      Encoding(m_unknown[k]);
    }
    m_out += ']';
  }
  m_out += '}';
  // Cut back so the parent level sees its stacks as before; this level's matched entries are gone
  // for the parent's later children.
  m_unknown.resize(unknownBase);
  m_matched.resize(matchedBase);
  m_used.resize(usedBase);
}

void Run::Elements(std::uint32_t index, const Type& resolved, int depth) {
  m_out += '[';
  for (std::uint32_t child = ItemTree::FirstChild(index); child < m_items.End(index);
       child = m_items.NextSibling(child)) {
    if (child != ItemTree::FirstChild(index)) m_out += ',';
    // Each element is a separate item, so steps start at 0.
    Value(child, *resolved.element, depth, 0);
  }
  m_out += ']';
}

const Type* Run::OpenActual(const Type& type) const {
  // The table comes from the resolved type, or from the reference itself when the resolved type
  // has none.
  const OpenTypeTable* table = type.Resolved()->openTable;
  if (table == nullptr) table = type.openTable;
  if (table == nullptr || table->entries.empty()) return nullptr;
  const std::string_view related = RelatedIdentifier(table->relatedPath);
  // Searched newest first, so the nearest matched component with that identifier gives the key;
  // one written as an encoding gives none.
  for (auto it = m_matched.rbegin(); it != m_matched.rend(); ++it) {
    if (it->component->identifier != related) continue;
    if (it->valueItem == kNoValue) return nullptr;
    const Item& keyItem = m_items.At(it->valueItem);
    std::optional<std::string> key;
    if (it->component->type->Resolved()->kind == TypeKind::ObjectIdentifier) {
      key = DottedOid(keyItem.contentHex);
    } else if (const std::optional<std::int64_t> number = IntegerValue(keyItem.contentHex)) {
      key = std::to_string(*number);
    }
    return key ? table->Find(*key) : nullptr;
  }
  return nullptr;
}

// The contents octets of a primitive item, or of the primitive segments below a
// constructed one joined in order.
bool Run::ContentBytes(std::uint32_t index, std::string& bytes) const {
  const Item& item = m_items.At(index);
  if (item.constructed) {
    // Every descendant is visited in pre-order and only primitive ones add octets, so segments
    // nested in constructed segments join in order; any broken one fails.
    for (std::uint32_t below = ItemTree::FirstChild(index); below < m_items.End(index); ++below) {
      const Item& segment = m_items.At(below);
      if (segment.broken) return false;
      if (!segment.constructed && !ContentBytes(below, bytes)) return false;
    }
    return true;
  }
  const std::size_t at = bytes.size();
  // Makes room for every digit pair plus one, then cuts back to the octets written; blanks are
  // skipped and a lone leftover digit fails.
  bytes.resize(at + item.contentHex.size() / 2 + 1);
  char* write = bytes.data() + at;
  int high = -1;
  for (const char c : item.contentHex) {
    const int digit = HexValue(c);
    if (digit < 0) continue;
    if (high < 0) {
      high = digit;
    } else {
      *write++ = static_cast<char>((high << 4) | digit);
      high = -1;
    }
  }
  bytes.resize(static_cast<std::size_t>(write - bytes.data()));
  return high < 0;
}

bool Run::Primitive(std::uint32_t index, const Type& resolved) {
  m_bytes.clear();
  if (!ContentBytes(index, m_bytes)) return false;
  const std::string_view bytes = m_bytes;
  switch (resolved.kind) {
    case TypeKind::Boolean:
      if (bytes.size() != 1) return false;
      // Any non-zero octet is true.
      m_out += bytes[0] != 0 ? "true" : "false";
      return true;
    case TypeKind::Integer:
      if (bytes.empty()) return false;
      if (bytes.size() <= 8) {
        // Sign-extended from the first octet.
        std::int64_t value = static_cast<signed char>(bytes[0]);
        // FF 00 gives -1 * 256 + 0 = -256; more than eight octets go through BigDecimal.
        for (const char c : bytes.substr(1)) value = value * 256 + static_cast<unsigned char>(c);
        m_out += std::to_string(value);
      } else {
        m_out += BigDecimal(bytes);
      }
      return true;
    case TypeKind::Enumerated: {
      // Only a value with a name in the type is written; an unnamed one leaves the item as an
      // encoding.
      const std::optional<std::int64_t> value = IntegerValue(m_items.At(index).contentHex);
      if (!value) return false;
      const NamedNumber* item = resolved.FindNamedNumber(*value);
      if (item == nullptr) return false;
      AppendJsonString(m_out, item->name);
      return true;
    }
    case TypeKind::Null:
      if (!bytes.empty()) return false;
      m_out += "null";
      return true;
    case TypeKind::BitString: {
      if (bytes.empty()) return false;
      const auto unused = static_cast<unsigned char>(bytes[0]);
      // At most seven unused bits are allowed, and none without value octets. 03 A8 gives value
      // "A8" and length 8 - 3 = 5.
      if (unused > 7 || (bytes.size() == 1 && unused != 0)) return false;
      m_out += "{\"value\":\"";
      AppendBytesHex(m_out, bytes.substr(1));
      m_out += "\",\"length\":";
      m_out += std::to_string((bytes.size() - 1) * 8 - unused);
      m_out += '}';
      return true;
    }
    case TypeKind::OctetString:
      m_out += '"';
      AppendBytesHex(m_out, bytes);
      m_out += '"';
      return true;
    case TypeKind::ObjectIdentifier: {
      const std::optional<std::string> dotted = DottedOid(m_items.At(index).contentHex);
      if (!dotted) return false;
      AppendJsonString(m_out, *dotted);
      return true;
    }
    case TypeKind::RelativeOid: {
      const std::optional<std::string> dotted = RelativeArcs(bytes);
      if (!dotted) return false;
      AppendJsonString(m_out, *dotted);
      return true;
    }
    case TypeKind::BmpString:
    case TypeKind::UniversalString: {
      // BMPString holds two octets per character, UniversalString four.
      const std::size_t width = resolved.kind == TypeKind::BmpString ? 2 : 4;
      if (bytes.size() % width != 0) return false;
      std::string text;
      for (std::size_t at = 0; at < bytes.size(); at += width) {
        std::uint32_t code = 0;
        for (std::size_t i = 0; i < width; ++i) code = (code << 8) | static_cast<unsigned char>(bytes[at + i]);
        // A BMPString may carry a character past the plane as a pair of surrogates.
        if (width == 2 && code >= 0xD800 && code <= 0xDBFF && at + 3 < bytes.size()) {
          const std::uint32_t low =
              (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
          if (low >= 0xDC00 && low <= 0xDFFF) {
            // D8 3D DE 00 joins to 0x10000 + (0x3D << 10) + 0x200 = U+1F600; a lone surrogate
            // becomes U+FFFD in AppendUtf8.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            at += 2;
          }
        }
        AppendUtf8(text, code);
      }
      AppendJsonString(m_out, text);
      return true;
    }
    default:
      // Text kinds are written as their octets with JSON escapes; any other kind fails and becomes
      // an encoding.
      if (!IsTextKind(resolved.kind)) return false;
      AppendJsonString(m_out, bytes);
      return true;
  }
}

}  // namespace

void JerWriter::Write(const ItemTree& items, const Type& type, std::string_view hex, std::uint64_t base,
                      std::string& out) const {
  // An empty tree writes nothing, not even an encoding.
  if (items.Size() == 0) return;
  Run run(m_matcher, items, hex, base, out);
  run.Value(0, type, 0, 0);
}

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  // Characters that need nothing are copied in runs.
  std::size_t run = 0;
  for (std::size_t at = 0; at < text.size();) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
      ++at;
      continue;
    }
    if (c >= 0x80) {
      const std::size_t length = Utf8SequenceLength(text.substr(at));
      if (length > 0) {
        at += length;
        continue;
      }
    }
    // The pending run is flushed before the escape.
    out.append(text.substr(run, at - run));
    ++at;
    run = at;
    switch (c) {
      case '"':
        out += "\\\"";
        continue;
      case '\\':
        out += "\\\\";
        continue;
      case '\b':
        out += "\\b";
        continue;
      case '\f':
        out += "\\f";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\r':
        out += "\\r";
        continue;
      case '\t':
        out += "\\t";
        continue;
      default:
        out += "\\u00";
        out += kHexDigits[c >> 4];
        out += kHexDigits[c & 0xF];
        continue;
    }
  }
  out.append(text.substr(run));
  out += '"';
}

}  // namespace asn1
