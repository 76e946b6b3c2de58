/*
 * Builds repeatable BER byte strings for the benchmarks. A seeded splitmix64 generator drives
 * MakeRecord, which uses AppendItem (an identifier octet, a length from AppendLength, then the
 * content) to wrap primitive items into one SEQUENCE per record. MakeRecordStream draws every
 * record from one generator, so each record depends on all the records before it. The other two
 * builders use no randomness.
 */
#include "bench/record_stream.h"

#include <algorithm>

namespace bench {
namespace {

// splitmix64: a fixed, portable sequence for a given seed (the standard
// distributions may differ between library implementations).
class Random {
 public:
  // Each Next adds a fixed increment to the state before mixing, so a given seed always yields the
  // same sequence.
  explicit Random(std::uint64_t seed) : m_state(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }

  // Uniform in [low, high].
  unsigned Between(unsigned low, unsigned high) {
    // The span high - low + 1 is formed in 64 bits, so high equal to the unsigned maximum cannot
    // wrap; Between(1, 26) takes Next() % 26 and adds 1, giving 1 to 26.
    return low + static_cast<unsigned>(Next() % (std::uint64_t{high} - low + 1));
  }

 private:
  std::uint64_t m_state;
};

void AppendLength(std::string& out, std::size_t length) {
  // Definite lengths come in three forms: short form below 128; otherwise 0x81 and one octet up to
  // 255; otherwise 0x82 and two big-endian octets. For example, 300 becomes 82 01 2C.
  if (length < 0x80) {
    out.push_back(static_cast<char>(length));
  } else if (length <= 0xFF) {
    out.push_back(static_cast<char>(0x81));
    out.push_back(static_cast<char>(length));
  } else {
    out.push_back(static_cast<char>(0x82));
    out.push_back(static_cast<char>(length >> 8));
    out.push_back(static_cast<char>(length & 0xFF));
  }
}

void AppendItem(std::string& out, unsigned identifier, const std::string& content) {
  out.push_back(static_cast<char>(identifier));
  AppendLength(out, content.size());
  out += content;
}

std::string RandomBytes(Random& random, unsigned count) {
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(random.Next() & 0xFF);
  return bytes;
}

std::string RandomText(Random& random, unsigned count) {
  std::string text(count, ' ');
  for (char& c : text) c = static_cast<char>(random.Between('A', 'Z'));
  return text;
}

std::string TwoDigits(unsigned value) {
  // Keeps only the last two decimal digits: 7 gives "07" and 123 gives "23".
  return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

std::string RandomUtcTime(Random& random) {
  // Days stop at 28 so every month is valid, and the result has the shape YYMMDDhhmmssZ, 13
  // characters.
  return TwoDigits(random.Between(0, 99)) + TwoDigits(random.Between(1, 12)) + TwoDigits(random.Between(1, 28)) +
         TwoDigits(random.Between(0, 23)) + TwoDigits(random.Between(0, 59)) + TwoDigits(random.Between(0, 59)) + "Z";
}

std::string MakeRecord(Random& random) {
  std::string body;
  for (unsigned field = 0; field < 10; ++field) {
    // 0x80 | field gives a context-specific primitive identifier with tag number field, so the ten
    // items carry tags [0] to [9].
    AppendItem(body, 0x80 | field, RandomBytes(random, random.Between(1, 26)));
  }
  std::string nested;
  std::string integer = RandomBytes(random, random.Between(1, 4));
  // Clearing bit 7 keeps the INTEGER non-negative, and setting bit 0 makes the first octet
  // non-zero, so there is never a redundant leading zero: 0x80 becomes 0x01 and 0xFE becomes 0x7F.
  integer[0] = static_cast<char>((integer[0] & 0x7F) | 0x01);  // positive and minimal
  AppendItem(nested, 0x02, integer);
  AppendItem(nested, 0x04, RandomBytes(random, random.Between(4, 16)));
  AppendItem(nested, 0x16, RandomText(random, random.Between(5, 20)));
  AppendItem(nested, 0x17, RandomUtcTime(random));
  AppendItem(body, 0x30, nested);

  std::string record;
  AppendItem(record, 0x30, body);
  return record;
}

}  // namespace

std::string MakeRecordStream(std::size_t records, std::uint64_t seed) {
  Random random(seed);
  std::string stream;
  stream.reserve(records * 224);
  for (std::size_t i = 0; i < records; ++i) stream += MakeRecord(random);
  return stream;
}

std::string MakeNestedIndefinite(std::size_t depth) {
  std::string bytes;
  bytes.reserve(4 * depth);
  // Each 30 80 opens an indefinite-length SEQUENCE inside the previous one, and each 00 00
  // end-of-contents pair closes the innermost one; depth 2 gives 30 80 30 80 00 00 00 00.
  for (std::size_t i = 0; i < depth; ++i) bytes += "\x30\x80";
  bytes.append(2 * depth, '\0');
  return bytes;
}

std::string MakeIntegerSequence(std::size_t contentBytes) {
  // The cap of 0xFFFF keeps 3 * count within the two length octets; contentBytes 10 gives count 3
  // and length 9.
  const std::size_t count = std::min<std::size_t>(contentBytes, 0xFFFF) / 3;
  std::string bytes = "\x30\x82";
  bytes.push_back(static_cast<char>(3 * count >> 8));
  bytes.push_back(static_cast<char>(3 * count & 0xFF));
  for (std::size_t i = 0; i < count; ++i) {
    bytes += "\x02\x01";
    // i % 0x80 keeps each content octet below 0x80, so every INTEGER is non-negative.
    bytes.push_back(static_cast<char>(i % 0x80));
  }
  return bytes;
}

}  // namespace bench
