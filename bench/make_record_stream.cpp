// make_record_stream: writes the benchmark record stream as raw bytes, so that
// berdecode --binary and other BER tools can be timed on the same input.

#include "bench/record_stream.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "Usage: make_record_stream OUT [RECORDS]\n"
                 "Writes RECORDS (default "
              << bench::kRecordStreamRecords << ") concatenated BER records to OUT.\n";
    return 2;
  }
  std::size_t records = bench::kRecordStreamRecords;
  if (argc == 3) {
    char* end = nullptr;
    const unsigned long long value = std::strtoull(argv[2], &end, 10);
    if (end == argv[2] || *end != '\0') {
      std::cerr << "make_record_stream: bad record count '" << argv[2] << "'\n";
      return 2;
    }
    records = static_cast<std::size_t>(value);
  }
  const std::string bytes = bench::MakeRecordStream(records);
  std::ofstream out(argv[1], std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::cerr << "make_record_stream: cannot write '" << argv[1] << "'\n";
    return 2;
  }
  std::cout << records << " records, " << bytes.size() << " bytes\n";
  return 0;
}
