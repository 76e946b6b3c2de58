#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace ber {

namespace escape_table {

// A reference is at most six characters; the eighth byte holds the length,
// so that one fixed-size copy writes any entry.
struct Escaped {
  char text[7] = {};
  std::uint8_t size = 0;
};

constexpr std::array<Escaped, 256> MakeEscapes() {
  std::array<Escaped, 256> table{};
  for (unsigned code = 0; code < 256; ++code) {
    Escaped& entry = table[code];
    const bool plain = (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
    if (plain) {
      entry.text[entry.size++] = static_cast<char>(code);
    } else if (code >= 32) {
      entry.text[entry.size++] = '&';
      entry.text[entry.size++] = '#';
      if (code >= 100) entry.text[entry.size++] = static_cast<char>('0' + code / 100);
      if (code >= 10) entry.text[entry.size++] = static_cast<char>('0' + code / 10 % 10);
      entry.text[entry.size++] = static_cast<char>('0' + code % 10);
      entry.text[entry.size++] = ';';
    }
  }
  return table;
}

inline constexpr std::array<Escaped, 256> kEscapes = MakeEscapes();

}  // namespace escape_table

// Characters as the document's attribute values carry them: letters and
// digits as they are, other printable and 8-bit characters as decimal
// references, control characters dropped.
class EscapeBuffer {
 public:
  explicit EscapeBuffer(std::string& out) : m_out(out) {}

  // One character of the value, escaped.
  void Char(unsigned char c) {
    MakeRoom();
    const escape_table::Escaped& escaped = escape_table::kEscapes[c];
    std::memcpy(m_buffer + m_size, escaped.text, sizeof escaped.text);
    m_size += escaped.size;
  }
  // Text that is already escaped, or needs no escaping.
  void Text(std::string_view text) {
    if (text.size() > kCapacity - m_size) {
      Flush();
      if (text.size() > kCapacity) {
        m_out.append(text);
        return;
      }
    }
    std::memcpy(m_buffer + m_size, text.data(), text.size());
    m_size += text.size();
  }
  // A letter or digit.
  void Plain(char c) {
    MakeRoom();
    m_buffer[m_size++] = c;
  }
  // Hands what is collected to the string; call before the string is used.
  void Flush() {
    m_out.append(m_buffer, m_size);
    m_size = 0;
  }

 private:
  static constexpr std::size_t kCapacity = 2048;

  void MakeRoom() {
    if (m_size > kCapacity - 8) Flush();
  }

  std::string& m_out;
  std::size_t m_size = 0;
  char m_buffer[kCapacity];
};

}  // namespace ber
