/*
 * Maps dotted object identifiers to OpenSSL's registered short and long names, and converts two
 * identifier encodings into dotted text. OidNameOf checks the dotted form, then consults a
 * process-wide cache under a mutex before asking OpenSSL. DottedOidOfContents decodes hex content
 * octets through d2i_ASN1_OBJECT. DottedOidOfArcList turns a parenthesised, space-separated arc
 * list into dots. Both converters re-check their result with IsDottedOid, so what they return
 * passes OidNameOf's own check.
 */
#include "names/oid_names.h"

#include "names/contents_bytes.h"

#include <openssl/asn1.h>
#include <openssl/objects.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace names {
namespace {

// A cache bigger than this is dropped whole: a document rarely holds more
// distinct identifiers, and a bound keeps a hostile one from growing it forever.
constexpr std::size_t kCacheLimit = 4096;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsDottedOid(std::string_view text) {
  int arcs = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    const std::string_view arc =
        text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // Each arc must be non-empty decimal with no leading zero, so "1.02" fails while "1.0" passes.
    if (arc.empty() || (arc.size() > 1 && arc[0] == '0')) return false;
    for (char c : arc)
      if (!IsDigit(c)) return false;
    // The first arc must be the single digit 0, 1 or 2, and the final count needs at least two
    // arcs, so "2" alone fails.
    if (arcs == 0 && (arc.size() > 1 || arc[0] > '2')) return false;
    ++arcs;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return arcs >= 2;
}

struct ObjectFree {
  void operator()(ASN1_OBJECT* object) const { ASN1_OBJECT_free(object); }
};
using ObjectPtr = std::unique_ptr<ASN1_OBJECT, ObjectFree>;

std::optional<OidName> LookUp(const std::string& dotted) {
  // Passing 1 makes OBJ_txt2obj accept only the numeric form, never a name.
  const ObjectPtr object(OBJ_txt2obj(dotted.c_str(), 1));
  if (!object) return std::nullopt;
  const int nid = OBJ_obj2nid(object.get());
  if (nid == NID_undef) return std::nullopt;
  const char* shortName = OBJ_nid2sn(nid);
  const char* longName = OBJ_nid2ln(nid);
  if (!shortName && !longName) return std::nullopt;
  OidName name{shortName ? shortName : "", longName ? longName : ""};
  // When OpenSSL gives only one name, it fills both fields, so OidNameLine prints it once.
  if (name.longName.empty()) name.longName = name.shortName;
  if (name.shortName.empty()) name.shortName = name.longName;
  return name;
}

}  // namespace

std::optional<OidName> OidNameOf(std::string_view dotted) {
  if (!IsDottedOid(dotted)) return std::nullopt;
  static std::mutex mutex;
  static std::map<std::string, std::optional<OidName>, std::less<>> cache;
  {
    const std::lock_guard lock(mutex);
    // Misses are cached too, as an empty optional, so an unknown identifier is looked up only once
    // while it stays cached.
    if (const auto found = cache.find(dotted); found != cache.end()) return found->second;
  }
  std::string key(dotted);
  // The lookup runs outside the lock, so two threads may look up the same key, and emplace then
  // keeps whichever entry landed first.
  std::optional<OidName> name = LookUp(key);
  const std::lock_guard lock(mutex);
  // Clearing the whole map when it reaches the limit keeps it at no more than kCacheLimit entries.
  if (cache.size() >= kCacheLimit) cache.clear();
  cache.emplace(std::move(key), name);
  return name;
}

std::optional<std::string> DottedOidOfContents(std::string_view hex) {
  const std::optional<std::string> contents = ContentsBytes(hex);
  // The 0xFFFF bound matches the two length octets of the header built below.
  if (!contents || contents->empty() || contents->size() > 0xFFFF) return std::nullopt;
  // d2i reads a whole item: give the contents a header with a long-form length.
  std::vector<unsigned char> item{0x06, 0x82, static_cast<unsigned char>(contents->size() >> 8),
                                  static_cast<unsigned char>(contents->size() & 0xFF)};
  item.insert(item.end(), contents->begin(), contents->end());
  const unsigned char* cursor = item.data();
  const ObjectPtr object(d2i_ASN1_OBJECT(nullptr, &cursor, static_cast<long>(item.size())));
  // Any bytes left unread after the object mean the contents were not one identifier, so the
  // result is none.
  if (!object || cursor != item.data() + item.size()) return std::nullopt;
  // The first call, with no buffer, returns the text length, and the second call writes the text
  // with room for the terminator.
  const int size = OBJ_obj2txt(nullptr, 0, object.get(), 1);
  if (size <= 0) return std::nullopt;
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  OBJ_obj2txt(text.data(), size + 1, object.get(), 1);
  text.resize(static_cast<std::size_t>(size));
  if (!IsDottedOid(text)) return std::nullopt;
  return text;
}

std::optional<std::string> DottedOidOfArcList(std::string_view description) {
  const std::size_t open = description.find('(');
  const std::size_t close = description.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return std::nullopt;
  if (description.find_first_not_of(' ', 0) != open ||
      description.find_first_not_of(' ', close + 1) != std::string_view::npos)
    return std::nullopt;
  std::string dotted;
  std::string_view arcs = description.substr(open + 1, close - open - 1);
  while (!arcs.empty()) {
    const std::size_t start = arcs.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    arcs.remove_prefix(start);
    // The arc runs to the next space or to the end of the list, and runs of spaces are skipped by
    // the find_first_not_of above.
    const std::size_t end = std::min(arcs.find(' '), arcs.size());
    if (!dotted.empty()) dotted.push_back('.');
    dotted.append(arcs.substr(0, end));
    arcs.remove_prefix(end);
  }
  if (!IsDottedOid(dotted)) return std::nullopt;
  return dotted;
}

std::string OidNameLine(const OidName& name) {
  // Equal names print once; differing names print as "commonName (CN)".
  if (name.shortName == name.longName) return name.longName;
  return name.longName + " (" + name.shortName + ")";
}

}  // namespace names
