/*
 * Matches a pre-order tree of decoded items against a type of the loaded set, writing for each
 * item a field path, type label, named value, extension flag or mismatch reason into a
 * MatchResult. Match builds a Run for each call; Run::Value peels explicit tag wrappers and then
 * hands the value item to Components, Elements, OpenValue or Named by its resolved kind, recursing
 * down the items. The component or alternative an item belongs to is chosen by the first tags a
 * type can start with, which TypeMatcher computes once per type and caches. Joined paths, reasons
 * and OID names are interned in the matcher's pool, which the result's views point into.
 */
#include "asn1/type_matcher.h"

#include <algorithm>
#include <optional>

#include "asn1/item_values.h"

namespace asn1 {
namespace {

// Items nested deeper than this stay raw, so that hostile data cannot exhaust the stack.
constexpr int kMaxDepth = 1500;
// CHOICE alternatives and open types followed on one item without going deeper into
// the data; more means a type that refers to itself without tags.
constexpr int kMaxStepsOnOneItem = 64;

// Kinds whose value may arrive as a constructed item of segments: Value then accepts it without a
// mismatch and leaves the segments below it raw.
bool IsStringKind(TypeKind kind) {
  switch (kind) {
    case TypeKind::BitString:
    case TypeKind::OctetString:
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
    case TypeKind::UniversalString:
    case TypeKind::BmpString:
    case TypeKind::CharacterString:
    case TypeKind::UtcTime:
    case TypeKind::GeneralizedTime:
      return true;
    default:
      return false;
  }
}

// Kinds whose encoding must be constructed; only SEQUENCE, SET and their OF forms are matched
// inside, so the items below EXTERNAL or EMBEDDED PDV stay raw.
bool IsConstructedKind(TypeKind kind) {
  return kind == TypeKind::Sequence || kind == TypeKind::Set || kind == TypeKind::SequenceOf ||
         kind == TypeKind::SetOf || kind == TypeKind::External || kind == TypeKind::EmbeddedPdv;
}

// The class must agree; an item flagged anyReservedUniversal also fits any universal tag 11 to 15
// or 28, e.g. a UTF8String's [UNIVERSAL 12].
bool TagFits(const Item& item, const Tag& tag) {
  if (item.tagClass != tag.tagClass) return false;
  if (item.number == tag.number) return true;
  return item.anyReservedUniversal && tag.tagClass == TagClass::Universal &&
         ((tag.number >= 11 && tag.number <= 15) || tag.number == 28);
}

bool Fits(const TypeMatcher::FirstTags& first, const Item& item) {
  if (first.any) return true;
  return std::any_of(first.tags.begin(), first.tags.end(), [&](const Tag& tag) { return TagFits(item, tag); });
}

std::string ItemTagText(const Item& item) {
  if (item.anyReservedUniversal) return "[UNIVERSAL 11..15 or 28]";
  return TagText(Tag{item.tagClass, item.number});
}

// An assigned type by its own name (AS-REQ, not the KDC-REQ it refers to); else the
// reference as written or the built-in type.
std::string_view TypeLabel(const Type& type) {
  if (!type.name.empty()) return type.name;
  if (!type.referenceName.empty()) return type.referenceName;
  return TypeKindName(type.kind);
}

// The last step of a related component's path as the constraint writes it ("@.id",
// "../algorithm", "extnID").
std::string_view RelatedIdentifier(std::string_view path) {
  // Cuts after the last '@', '.' or '/': "@.id" gives "id", "../algorithm" gives "algorithm", and
  // "extnID" stays whole.
  const std::size_t cut = path.find_last_of("@./");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// One run of the matcher over one PDU.
class Run {
 public:
  // The result's items must already be sized to the tree, as Match does, because Assign and
  // Mismatch index it directly.
  Run(const TypeMatcher& matcher, const ItemTree& items, MatchResult& result)
      : m_matcher(matcher), m_items(items), m_result(result) {}

  // Matches item `index` as an encoding of `type`; returns the item that holds the value
  // itself (inside any explicit tags).
  std::uint32_t Value(std::uint32_t index, const Type& type, std::string_view field, std::string_view typeName,
                      int depth, int steps);

 private:
  // A component matched in an enclosing SEQUENCE or SET, for open types that name it.
  struct Matched {
    const Component* component;
    // The item inside any explicit tags that holds the value; OpenValue reads the key from its
    // contents.
    std::uint32_t valueItem;
  };

  // Later calls overwrite earlier ones, so a CHOICE alternative replaces the CHOICE's labels on
  // the same item with the joined ones.
  void Assign(std::uint32_t index, std::string_view field, std::string_view typeName) {
    ItemMatch& match = m_result.items[index];
    match.field = field;
    match.type = typeName;
  }
  // Every call adds to the count, even on an item that already has a reason, which it replaces.
  void Mismatch(std::uint32_t index, std::string_view reason) {
    m_result.items[index].mismatch = m_matcher.Intern(reason);
    ++m_result.mismatches;
  }
  std::string_view Join(std::string_view outer, std::string_view inner) {
    return outer.empty() ? inner : m_matcher.JoinSteps(outer, inner);
  }
  void Components(std::uint32_t index, const Type& resolved, bool ordered, int depth);
  void Elements(std::uint32_t index, const Type& resolved, int depth);
  void OpenValue(std::uint32_t index, const Type& type, std::string_view field, std::string_view typeName, int depth,
                 int steps);
  void Named(std::uint32_t index, const Type& resolved);

  const TypeMatcher& m_matcher;
  const ItemTree& m_items;
  MatchResult& m_result;
  // Components already matched in the enclosing SEQUENCE and SET levels, newest last; each is
  // pushed only after its own value is matched, so an open type sees only the components before
  // it.
  std::vector<Matched> m_matched;
  // Which components of each open SEQUENCE or SET are present, innermost last.
  std::vector<std::uint8_t> m_used;
};

// Labels each item it passes, from the outer wrapper to the value item, with the same field and
// type name; depth grows per wrapper and nesting level, steps only per CHOICE or open-type hop on
// one item.
std::uint32_t Run::Value(std::uint32_t index, const Type& type, std::string_view field, std::string_view typeName,
                         int depth, int steps) {
  Assign(index, field, typeName);
  if (depth > kMaxDepth || steps > kMaxStepsOnOneItem) {
    Mismatch(index, "nested deeper than matching follows");
    return index;
  }
  const Type& resolved = *type.Resolved();
  const TypeKind kind = resolved.kind;
  const std::vector<Tag>& tags = type.tags;
  // For a kind with its own tag, the last tag is not a wrapper: [1] EXPLICIT INTEGER with tags
  // {[1], [UNIVERSAL 2]} has one wrapper, a [0] CHOICE with tags {[0]} also one.
  const bool ownTagInList = kind != TypeKind::Choice && kind != TypeKind::Open && kind != TypeKind::Unresolved;
  const std::size_t wrappers = ownTagInList ? (tags.empty() ? 0 : tags.size() - 1) : tags.size();

  std::uint32_t current = index;
  for (std::size_t w = 0; w < wrappers; ++w) {
    const Item& item = m_items.At(current);
    Assign(current, field, typeName);
    // Each wrapper must carry its tag and be constructed; its first child is followed and any
    // further children are flagged.
    if (!TagFits(item, tags[w])) {
      Mismatch(current, "expected " + TagText(tags[w]) + ", found " + ItemTagText(item));
      return current;
    }
    if (!item.constructed) {
      Mismatch(current, "primitive, expected constructed " + TagText(tags[w]));
      return current;
    }
    const std::uint32_t inner = ItemTree::FirstChild(current);
    if (inner >= m_items.End(current)) {
      // A broken (cut-off) wrapper may have lost its content, so only an intact one is reported as
      // empty.
      if (!item.broken) Mismatch(current, "empty, expected a value inside " + TagText(tags[w]));
      return current;
    }
    for (std::uint32_t extra = m_items.NextSibling(inner); extra < m_items.End(current);
         extra = m_items.NextSibling(extra))
      Mismatch(extra, "data left over");
    current = inner;
    ++depth;
  }
  Assign(current, field, typeName);
  const Item& item = m_items.At(current);

  switch (kind) {
    case TypeKind::Unresolved:
      return current;
    case TypeKind::Choice: {
      const std::vector<const TypeMatcher::FirstTags*>& firstTags = m_matcher.ComponentFirstTags(resolved);
      // Alternatives are tried in text order and the first whose first tags fit wins; the same
      // item is matched again as that alternative, with steps raised and depth unchanged.
      for (std::size_t j = 0; j < resolved.components.size(); ++j) {
        const Component& alternative = resolved.components[j];
        if (!Fits(*firstTags[j], item)) continue;
        return Value(current, *alternative.type, Join(field, alternative.identifier),
                     Join(typeName, TypeLabel(*alternative.type)), depth, steps + 1);
      }
      // An unknown tag in an extensible CHOICE is flagged as an extension and keeps the CHOICE's
      // labels, without a mismatch.
      if (resolved.extensible) {
        m_result.items[current].extension = true;
        return current;
      }
      Mismatch(current, "no alternative of " + std::string(typeName) + " has tag " + ItemTagText(item));
      return current;
    }
    case TypeKind::Open:
      OpenValue(current, type, field, typeName, depth, steps);
      return current;
    default:
      break;
  }

  // With no listed tags the kind's universal tag is expected, e.g. [UNIVERSAL 2] for INTEGER.
  std::optional<Tag> ownTag;
  if (!tags.empty()) {
    ownTag = tags.back();
  } else if (const auto universal = UniversalTagNumber(kind)) {
    ownTag = Tag{TagClass::Universal, *universal};
  }
  if (ownTag && !TagFits(item, *ownTag)) {
    Mismatch(current, "expected " + TagText(*ownTag) + ", found " + ItemTagText(item));
    return current;
  }
  if (IsConstructedKind(kind)) {
    if (!item.constructed) {
      Mismatch(current, "primitive, expected constructed " + std::string(TypeKindName(kind)));
      return current;
    }
    if (kind == TypeKind::Sequence || kind == TypeKind::Set) {
      Components(current, resolved, kind == TypeKind::Sequence, depth + 1);
    } else if (kind == TypeKind::SequenceOf || kind == TypeKind::SetOf) {
      Elements(current, resolved, depth + 1);
    }
    return current;
  }
  if (item.constructed) {
    // A string may come in segments: they keep the tags the engine shows.
    if (!IsStringKind(kind)) Mismatch(current, "constructed, expected primitive " + std::string(TypeKindName(kind)));
    return current;
  }
  // Named values are decoded only from an intact primitive item.
  if (!item.broken) Named(current, resolved);
  return current;
}

// Matches each child to a component: in a SEQUENCE only components after the last one matched are
// tried, in a SET any not yet used; afterwards reports mandatory components that never appeared.
void Run::Components(std::uint32_t index, const Type& resolved, bool ordered, int depth) {
  const std::vector<Component>& components = resolved.components;
  const std::size_t usedBase = m_used.size();
  m_used.resize(usedBase + components.size(), 0);
  // The accessor indexes from usedBase on each call because nested calls through Value resize
  // m_used and may move its storage.
  auto used = [this, usedBase](std::size_t j) -> std::uint8_t& { return m_used[usedBase + j]; };
  const std::size_t matchedBase = m_matched.size();
  const std::size_t mismatchesBefore = m_result.mismatches;
  const std::vector<const TypeMatcher::FirstTags*>& firstTags = m_matcher.ComponentFirstTags(resolved);
  std::size_t next = 0;
  for (std::uint32_t child = ItemTree::FirstChild(index); child < m_items.End(index);
       child = m_items.NextSibling(child)) {
    const Item& item = m_items.At(child);
    std::optional<std::size_t> found;
    std::optional<std::size_t> blocking;
    // Skipping stops at the first mandatory root component that does not fit: with a [0] OPTIONAL,
    // b [1], c [2] and item [2] first, a is skipped and b blocks, giving "found [2], expected b".
    if (ordered) {
      for (std::size_t j = next; j < components.size(); ++j) {
        if (Fits(*firstTags[j], item)) {
          found = j;
          break;
        }
        if (components[j].presence == Presence::Mandatory && !components[j].isExtension) {
          blocking = j;
          break;
        }
      }
    } else {
      for (std::size_t j = 0; j < components.size(); ++j) {
        if (!used(j) && Fits(*firstTags[j], item)) {
          found = j;
          break;
        }
      }
    }
    if (found) {
      const Component& component = components[*found];
      used(*found) = 1;
      if (ordered) next = *found + 1;
      const std::uint32_t valueItem =
          Value(child, *component.type, component.identifier, TypeLabel(*component.type), depth, 0);
      m_matched.push_back({&component, valueItem});
      continue;
    }
    // An unplaced child of an extensible type counts as an unknown addition, unless a mandatory
    // component was still due before it.
    if (resolved.extensible && !blocking) {
      ItemMatch& match = m_result.items[child];
      match.type = "extension";
      match.extension = true;
      continue;
    }
    if (blocking) {
      Mismatch(child, "found " + ItemTagText(item) + ", expected " + components[*blocking].identifier);
    } else if (ordered && next >= components.size()) {
      Mismatch(child, "data left over");
    } else {
      Mismatch(child, "unexpected tag " + ItemTagText(item));
    }
  }
  // Drops this level's matched components, so later siblings of the enclosing level cannot key an
  // open type on them.
  m_matched.resize(matchedBase);
  std::string missing;
  // A component out of place already says what is wrong; a cut-off item may lack the rest.
  const bool judge = !m_items.At(index).broken && m_result.mismatches == mismatchesBefore;
  // Missing means mandatory, outside the extensions and unused; the identifiers are joined with
  // commas, as in "missing a, b".
  for (std::size_t j = 0; judge && j < components.size(); ++j) {
    if (used(j) || components[j].presence != Presence::Mandatory || components[j].isExtension) continue;
    missing += missing.empty() ? "" : ", ";
    missing += components[j].identifier;
  }
  m_used.resize(usedBase);
  // Descendants fill the index range from FirstChild to End; none carries a mismatch, since
  // judging needed the count unchanged, so clearing them keeps the count right.
  if (missing.empty()) return;
  // The items below a mismatch stay raw.
  for (std::uint32_t below = ItemTree::FirstChild(index); below < m_items.End(index); ++below)
    m_result.items[below] = ItemMatch{};
  Mismatch(index, "missing " + missing);
}

// Every child is matched as the element type, labelled with the element name (empty if none) and
// the element's label; without an element type the children stay raw.
void Run::Elements(std::uint32_t index, const Type& resolved, int depth) {
  if (resolved.element == nullptr) return;
  const std::string_view elementType = TypeLabel(*resolved.element);
  for (std::uint32_t child = ItemTree::FirstChild(index); child < m_items.End(index);
       child = m_items.NextSibling(child))
    Value(child, *resolved.element, resolved.elementName, elementType, depth, 0);
}

// Takes the resolved type's table, else the one on the type as written; with none or an empty one
// the item keeps only its open-type labels.
void Run::OpenValue(std::uint32_t index, const Type& type, std::string_view field, std::string_view typeName, int depth,
                    int steps) {
  const OpenTypeTable* table = type.Resolved()->openTable;
  if (table == nullptr) table = type.openTable;
  if (table == nullptr || table->entries.empty()) return;
  const std::string_view related = RelatedIdentifier(table->relatedPath);
  // Newest first, so the nearest component with the related identifier gives the key; only that
  // one is tried, and an undecodable or unknown key leaves the item as it is.
  for (auto it = m_matched.rbegin(); it != m_matched.rend(); ++it) {
    if (it->component->identifier != related) continue;
    const Item& keyItem = m_items.At(it->valueItem);
    std::optional<std::string> key;
    if (it->component->type->Resolved()->kind == TypeKind::ObjectIdentifier) {
      key = DottedOid(keyItem.contentHex);
    } else if (const std::optional<std::int64_t> number = IntegerValue(keyItem.contentHex)) {
      key = std::to_string(*number);
    }
    if (!key) return;
    const Type* actual = table->Find(*key);
    if (actual == nullptr) return;
    // The actual type is matched on the same item, so its tags are checked there, and the type
    // name gains "/" and the actual type's label.
    Value(index, *actual, field, Join(typeName, TypeLabel(*actual)), depth, steps + 1);
    return;
  }
}

// Sets namedValue from a matching named number for INTEGER and ENUMERATED, from the set bits for
// BIT STRING, and for OBJECT IDENTIFIER from the set's OID name, else the namer's.
void Run::Named(std::uint32_t index, const Type& resolved) {
  const Item& item = m_items.At(index);
  std::string_view& named = m_result.items[index].namedValue;
  switch (resolved.kind) {
    case TypeKind::Integer:
    case TypeKind::Enumerated: {
      if (resolved.namedNumbers.empty()) return;
      const std::optional<std::int64_t> value = IntegerValue(item.contentHex);
      if (!value) return;
      if (const NamedNumber* number = resolved.FindNamedNumber(*value)) named = number->name;
      return;
    }
    case TypeKind::BitString:
      if (!resolved.namedNumbers.empty()) named = m_matcher.Intern(SetBitNames(item.contentHex, resolved.namedNumbers));
      return;
    case TypeKind::ObjectIdentifier: {
      const std::optional<std::string> dotted = DottedOid(item.contentHex);
      if (!dotted) return;
      if (const OidValue* value = m_matcher.Set().FindOid(*dotted)) {
        named = value->name;
      } else {
        named = m_matcher.NamerName(*dotted);
      }
      return;
    }
    default:
      return;
  }
}

}  // namespace

TypeMatcher::TypeMatcher(const ModuleSet& set, OidNamer oidNamer) : m_set(set), m_oidNamer(std::move(oidNamer)) {}

MatchResult TypeMatcher::Match(const ItemTree& items, const Type& type) const {
  MatchResult result;
  Match(items, type, result);
  return result;
}

// Resets the counters and every item entry first, so one result can be reused across types, as
// GuessType does.
void TypeMatcher::Match(const ItemTree& items, const Type& type, MatchResult& result) const {
  result.items.assign(items.Size(), ItemMatch{});
  result.matchedItems = 0;
  result.matchedBeforeMismatch = 0;
  result.mismatches = 0;
  result.texts = m_pool;
  if (items.Size() == 0) return;
  Run run(*this, items, result);
  run.Value(0, type, std::string_view(), TypeLabel(type), 0, 0);
  // An item counts as matched when it has a type and no mismatch on it or above it.
  std::vector<std::uint32_t> mismatchEnds;
  bool seenMismatch = false;
  // A stack of subtree ends marks the items inside a mismatch: with typed siblings a, b
  // (mismatch), c under item 0, matchedItems is 3 and matchedBeforeMismatch 2.
  for (std::uint32_t i = 0; i < items.Size(); ++i) {
    while (!mismatchEnds.empty() && i >= mismatchEnds.back()) mismatchEnds.pop_back();
    const ItemMatch& match = result.items[i];
    if (!match.mismatch.empty()) {
      mismatchEnds.push_back(items.End(i));
      seenMismatch = true;
    }
    if (mismatchEnds.empty() && !match.type.empty()) ++result.matchedItems;
    if (!seenMismatch && !match.type.empty()) ++result.matchedBeforeMismatch;
  }
}

// Hashes the views' data pointers and lengths rather than their characters, so the cache keys on
// where a text lives.
std::size_t TypeMatcher::JoinKeyHash::operator()(const JoinKey& key) const {
  const auto mix = [](std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
  };
  std::size_t seed = std::hash<const char*>{}(key.outer);
  seed = mix(seed, key.outerSize);
  seed = mix(seed, std::hash<const char*>{}(key.inner));
  return mix(seed, key.innerSize);
}

// Joins with '/', so "x" and "a" give "x/a", and interns the result so the view stays valid;
// repeated joins of the same views reuse it.
std::string_view TypeMatcher::JoinSteps(std::string_view outer, std::string_view inner) const {
  const JoinKey key{outer.data(), outer.size(), inner.data(), inner.size()};
  auto found = m_joins.find(key);
  if (found != m_joins.end()) return found->second;
  std::string joined(outer);
  joined += '/';
  joined += inner;
  return m_joins.emplace(key, m_pool->Intern(joined)).first->second;
}

// Empty without a namer; otherwise the namer runs once per dotted OID and its answer is cached.
std::string_view TypeMatcher::NamerName(const std::string& dotted) const {
  if (!m_oidNamer) return {};
  auto found = m_namerNames.find(dotted);
  if (found == m_namerNames.end()) found = m_namerNames.emplace(dotted, m_pool->Intern(m_oidNamer(dotted))).first;
  return found->second;
}

bool TypeMatcher::MayStartWith(const Type& type, const Item& item) const {
  return Fits(FirstTagsOf(type), item);
}

const std::vector<const TypeMatcher::FirstTags*>& TypeMatcher::ComponentFirstTags(const Type& resolved) const {
  auto found = m_componentFirstTags.find(&resolved);
  if (found != m_componentFirstTags.end()) return found->second;
  std::vector<const FirstTags*> tags;
  for (const Component& component : resolved.components) tags.push_back(&FirstTagsOf(*component.type));
  return m_componentFirstTags.emplace(&resolved, std::move(tags)).first->second;
}

const TypeMatcher::FirstTags& TypeMatcher::FirstTagsOf(const Type& type) const {
  auto found = m_firstTags.find(&type);
  if (found != m_firstTags.end()) return found->second;
  FirstTags first;
  CollectFirstTags(type, first, 0);
  return m_firstTags.emplace(&type, std::move(first)).first->second;
}

// A tagged type starts with its outermost tag; an untagged CHOICE with its alternatives' first
// tags, collected without duplicates; an open or unresolved type with any tag; others with their
// universal tag.
void TypeMatcher::CollectFirstTags(const Type& type, FirstTags& into, int depth) const {
  if (!type.tags.empty()) {
    if (std::find(into.tags.begin(), into.tags.end(), type.tags.front()) == into.tags.end())
      into.tags.push_back(type.tags.front());
    return;
  }
  const Type& resolved = *type.Resolved();
  switch (resolved.kind) {
    case TypeKind::Choice:
      // Untagged CHOICE inside untagged CHOICE: a cycle has no tag to offer.
      if (depth > kMaxStepsOnOneItem) return;
      for (const Component& alternative : resolved.components) CollectFirstTags(*alternative.type, into, depth + 1);
      return;
    case TypeKind::Open:
    case TypeKind::Unresolved:
      into.any = true;
      return;
    default:
      if (const auto universal = UniversalTagNumber(resolved.kind)) {
        const Tag tag{TagClass::Universal, *universal};
        if (std::find(into.tags.begin(), into.tags.end(), tag) == into.tags.end()) into.tags.push_back(tag);
      }
      return;
  }
}

}  // namespace asn1
