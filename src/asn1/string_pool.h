#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace asn1 {

// Texts kept once each; the views it hands out stay valid as long as the pool lives.
class StringPool {
 public:
  std::string_view Intern(std::string_view text);

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_set<std::string, Hash, std::equal_to<>> m_texts;
};

}  // namespace asn1
