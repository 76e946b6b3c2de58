/*
 * Reads the decoder statistics that follow a message and turns them into the dialog's texts.
 * ReadStatistics walks the siblings after the message, or after its wrapper, to the first
 * TESSALY_INFORMATION that has a DECODER_STATISTICS child, and copies the four known items into
 * the caller's record. StatisticsDisplay then clamps the analysed length and formats the rows.
 */
#include "result/statistics.h"

#include "result/xml_text.h"

namespace result {

bool ReadStatistics(pugi::xml_node message, DecoderStatistics& statistics) {
  // An unwrapped message is looked up from its wrapper, which stands among the blocks.
  const pugi::xml_node root = DocumentElementOf(message);
  // A message directly under the root starts the search itself; otherwise its parent, the wrapper,
  // does.
  const pugi::xml_node start = message.parent() == root ? message : message.parent();
  for (pugi::xml_node sibling = start.next_sibling(); sibling; sibling = sibling.next_sibling()) {
    if (!NameIs(sibling, "TESSALY_INFORMATION")) continue;
    const pugi::xml_node block = ChildNamedIgnoreCase(sibling, "DECODER_STATISTICS");
    // A TESSALY_INFORMATION without statistics is passed over, and the search goes on to later
    // siblings.
    if (!block) continue;
    // Unknown items are ignored, a repeated item keeps its last value, and absent items leave
    // earlier values standing.
    for (pugi::xml_node item = block.first_child(); item; item = item.next_sibling()) {
      const std::string text(NodeText(item));
      if (NameIs(item, "INPUT_DATA_LENGTH"))
        statistics.inputLength = text;
      else if (NameIs(item, "ANALYZED_DATA_LENGTH"))
        statistics.analyzedLength = text;
      else if (NameIs(item, "ERROR_CODE"))
        statistics.errorCode = text;
      else if (NameIs(item, "ERROR_DESCRIPTION"))
        statistics.errorDescription = text;
    }
    return true;
  }
  return false;
}

StatisticsRows StatisticsDisplay(DecoderStatistics& statistics, std::int64_t decodeTimeMs) {
  const std::optional<std::int64_t> input = ParseDecimal(statistics.inputLength);
  const std::optional<std::int64_t> analyzed = ParseDecimal(statistics.analyzedLength);
  // Example: input "100" and analysed "120" turn the analysed text into "100"; "abc" against "100"
  // is left as it is.
  if (input && analyzed && *analyzed > *input) statistics.analyzedLength = statistics.inputLength;

  StatisticsRows rows;
  rows.inputLength = statistics.inputLength + " Bytes";
  rows.analyzedLength = statistics.analyzedLength + " Bytes";
  rows.errorCode = statistics.errorCode;
  rows.errorDescription = statistics.errorDescription;
  // Example: 7 ms, or any negative time, shows "< 10 msec"; 42 shows "42 msec".
  rows.decodingTime = (decodeTimeMs < 10 ? std::string("< 10") : std::to_string(decodeTimeMs)) + " msec";
  return rows;
}

}  // namespace result
