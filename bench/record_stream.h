#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace bench {

// Seed of the record stream the benchmarks and make_record_stream share.
inline constexpr std::uint64_t kRecordStreamSeed = 0x5EED2024u;

// Records in the full-size stream: about 10 MB of bytes.
inline constexpr std::size_t kRecordStreamRecords = 50000;

// Raw bytes of `records` concatenated call-detail-like records. Each is a
// SEQUENCE of ten context-tagged primitive fields [0]..[9] of 1 to 26 bytes and
// one nested SEQUENCE of an INTEGER, an OCTET STRING, an IA5String and a
// UTCTime; outer lengths take the one- or two-octet long form as needed. The
// same seed and count always give the same bytes.
std::string MakeRecordStream(std::size_t records, std::uint64_t seed = kRecordStreamSeed);

// Raw bytes of 30 80 repeated `depth` times followed by 00 00 repeated `depth` times.
std::string MakeNestedIndefinite(std::size_t depth);

// Raw bytes of one SEQUENCE with a two-octet length whose content is one-byte
// INTEGERs (02 01 xx) filling `contentBytes` (rounded down to a multiple of 3,
// at most 65535).
std::string MakeIntegerSequence(std::size_t contentBytes);

}  // namespace bench
