#pragma once

#include <cstdint>
#include <string>

#include <pugixml.hpp>

namespace result {

// The four statistic texts of a window. A lookup overwrites only what it
// finds, so the caller keeps one of these for the window's life.
struct DecoderStatistics {
  std::string inputLength;
  std::string analyzedLength;
  std::string errorCode;
  std::string errorDescription;
};

// The value texts the statistics dialog shows, one per row.
struct StatisticsRows {
  std::string inputLength;
  std::string analyzedLength;
  std::string errorCode;
  std::string errorDescription;
  std::string decodingTime;
};

// Fills statistics from the first DECODER_STATISTICS block after the message;
// false when there is none.
bool ReadStatistics(pugi::xml_node message, DecoderStatistics& statistics);

// The dialog's rows. An analysed length above the input length is cut to the
// input length, in statistics too; texts that are not decimal are not compared.
StatisticsRows StatisticsDisplay(DecoderStatistics& statistics, std::int64_t decodeTimeMs);

}  // namespace result
