/*
 * Turns an item's tag class, type and number into text names. Classes 0 to 3 and types 0 and 1 map
 * to fixed words, class kEndOfContents to "!EOC", and universal numbers 1 to 28 to type names; any
 * other value is written in decimal. Element names join the three parts with '_'. For classes 0 to
 * 3, types 0 and 1 and numbers 0 to 30, they come from a table built at compile time; all others
 * are built on each call.
 */
#include "ber/tag_names.h"

#include "ber/output_list.h"

#include <array>
#include <charconv>

namespace ber {
namespace {

constexpr std::array<std::string_view, 4> kClassNames = {"UNIVERSAL", "APPLICATION", "CONTEXT", "PRIVATE"};
constexpr std::array<std::string_view, 2> kTypeNames = {"PRIMITIVE", "CONSTRUCTED"};
constexpr std::string_view kEocName = "!EOC";

// Indexed by universal tag number; entry 0 is unused.
constexpr std::array<std::string_view, 29> kUniversalNames = {
    "",
    "BOOLEAN",
    "INTEGER",
    "BITSTRING",
    "OCTETSTRING",
    "NULL",
    "OBJECT_ID",
    "OBJECT_DESCRIPTOR",
    "EXTERNAL",
    "REAL",
    "ENUMERATED",
    "RESERVED",
    "RESERVED",
    "RESERVED",
    "RESERVED",
    "RESERVED",
    "SEQUENCE",
    "SET",
    "NUMERIC_STRING",
    "PRINTABLE_STRING",
    "TELETEX_STRING",
    "VIDEOTEX_STRING",
    "IA5_STRING",
    "UTC_TIME",
    "GENERALIZED_TIME",
    "GRAPHIC_STRING",
    "VISIBLE_STRING",
    "GENERAL_STRING",
    "RESERVED",
};

// Sixteen characters hold any int32 with its sign ("-2147483648" is 11), so to_chars cannot run
// short and result.ptr always marks the end of the digits.
void AppendDecimal(std::string& out, std::int32_t value) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

}  // namespace

// Only values outside 0 to 3 reach the end-of-contents check.
std::string ClassName(std::int32_t tagClass) {
  if (tagClass >= 0 && tagClass < static_cast<std::int32_t>(kClassNames.size()))
    return std::string(kClassNames[static_cast<std::size_t>(tagClass)]);
  if (tagClass == kEndOfContents) return std::string(kEocName);
  return std::to_string(tagClass);
}

std::string TypeName(std::int32_t type) {
  if (type == 0 || type == 1) return std::string(kTypeNames[static_cast<std::size_t>(type)]);
  return std::to_string(type);
}

std::string_view UniversalTypeName(std::int32_t number) {
  // This guard keeps the index inside the 29-entry table and skips the unused entry 0.
  if (number < 1 || number > 28) return {};
  return kUniversalNames[static_cast<std::size_t>(number)];
}

namespace {

void AppendElementNameSlow(std::string& out, std::int32_t tagClass, std::int32_t type, std::int32_t number) {
  if (tagClass >= 0 && tagClass < static_cast<std::int32_t>(kClassNames.size()))
    out += kClassNames[static_cast<std::size_t>(tagClass)];
  else if (tagClass == kEndOfContents)
    out += kEocName;
  else
    AppendDecimal(out, tagClass);
  out.push_back('_');
  if (type == 0 || type == 1)
    out += kTypeNames[static_cast<std::size_t>(type)];
  else
    AppendDecimal(out, type);
  out.push_back('_');
  // Universal names apply only to class 0. Number 0 or a number above 28 gives an empty view and
  // prints in decimal, so class 0, type 0, number 30 gives "UNIVERSAL_PRIMITIVE_30". An
  // end-of-contents item names all three parts "!EOC".
  const std::string_view universal = tagClass == 0 ? UniversalTypeName(number) : std::string_view();
  if (!universal.empty())
    out += universal;
  else if (tagClass == kEndOfContents)
    out += kEocName;
  else
    AppendDecimal(out, number);
}

// Names of the low-tag-form items, which are nearly all items: built at compile time.
constexpr std::int32_t kCachedNumbers = 31;

struct CachedName {
  // Forty characters fit the longest entry: "UNIVERSAL_CONSTRUCTED_" (22) plus "OBJECT_DESCRIPTOR"
  // (17) makes 39.
  char text[40] = {};
  std::uint8_t size = 0;

  constexpr void Put(std::string_view part) {
    for (char c : part) text[size++] = c;
  }
};

// Entries are laid out at (tagClass * 2 + type) * 31 + number, 248 in all. Each matches the slow
// path's text; for example, class 2, type 1, number 5 sits at index 160 and reads
// "CONTEXT_CONSTRUCTED_5".
constexpr std::array<CachedName, 4 * 2 * kCachedNumbers> MakeCachedNames() {
  std::array<CachedName, 4 * 2 * kCachedNumbers> table{};
  for (std::int32_t tagClass = 0; tagClass < 4; ++tagClass) {
    for (std::int32_t type = 0; type < 2; ++type) {
      for (std::int32_t number = 0; number < kCachedNumbers; ++number) {
        CachedName& name = table[static_cast<std::size_t>((tagClass * 2 + type) * kCachedNumbers + number)];
        name.Put(kClassNames[static_cast<std::size_t>(tagClass)]);
        name.Put("_");
        name.Put(kTypeNames[static_cast<std::size_t>(type)]);
        name.Put("_");
        if (tagClass == 0 && number >= 1 && number <= 28) {
          name.Put(kUniversalNames[static_cast<std::size_t>(number)]);
        } else {
          // Numbers stay below 31 here, so two decimal digits are always enough.
          if (number >= 10) name.text[name.size++] = static_cast<char>('0' + number / 10);
          name.text[name.size++] = static_cast<char>('0' + number % 10);
        }
      }
    }
  }
  return table;
}

constexpr std::array<CachedName, 4 * 2 * kCachedNumbers> kCachedNames = MakeCachedNames();

// The built name of a low-tag-form item; empty for any other.
std::string_view CachedElementName(std::int32_t tagClass, std::int32_t type, std::int32_t number) {
  // Every table entry holds at least a class name, so an empty view means "not cached", never an
  // empty name.
  if (tagClass < 0 || tagClass >= 4 || (type != 0 && type != 1) || number < 0 || number >= kCachedNumbers) return {};
  const CachedName& name = kCachedNames[static_cast<std::size_t>((tagClass * 2 + type) * kCachedNumbers + number)];
  return std::string_view(name.text, name.size);
}

}  // namespace

// Cached names are copied straight in; any other name is composed piece by piece onto `out`.
void AppendElementName(std::string& out, std::int32_t tagClass, std::int32_t type, std::int32_t number) {
  const std::string_view cached = CachedElementName(tagClass, type, number);
  if (!cached.empty()) {
    out += cached;
    return;
  }
  AppendElementNameSlow(out, tagClass, type, number);
}

// The view points either into the static table or into `scratch`, so it stays valid only until
// `scratch` is next changed.
std::string_view ElementName(std::int32_t tagClass, std::int32_t type, std::int32_t number, std::string& scratch) {
  const std::string_view cached = CachedElementName(tagClass, type, number);
  if (!cached.empty()) return cached;
  scratch.clear();
  AppendElementNameSlow(scratch, tagClass, type, number);
  return scratch;
}

std::string NumberName(std::int32_t tagClass, std::int32_t number) {
  // A class-0 number outside 1 to 28 falls through to decimal.
  if (tagClass == 0) {
    const std::string_view name = UniversalTypeName(number);
    if (!name.empty()) return std::string(name);
  }
  if (tagClass == kEndOfContents) return std::string(kEocName);
  return std::to_string(number);
}

}  // namespace ber
