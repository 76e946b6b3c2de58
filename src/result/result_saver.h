#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace result {

// Outcome of saving a result document.
enum class SaveStatus { Ok, ReadFailed, WriteFailed };

struct SaveOutcome {
  SaveStatus status = SaveStatus::Ok;
  // The input data was to be added, but no line is "</ASN1_BER_DECODER>": the
  // document was saved as it is.
  bool closingLineMissing = false;

  bool operator==(const SaveOutcome&) const = default;
};

// The line that carries the input hex in a saved document (without line end).
std::string InputDataLine(std::string_view inputHex);

// The saved form of a document's bytes. Without saveInput, without input hex, or
// without a line that is "</ASN1_BER_DECODER>" in any letter case, the bytes come
// back unchanged. Otherwise the input-data line is inserted before the first such
// line, ending like that line (CR LF when it has no end). Every other line keeps
// its own end (CR LF, LF or CR) byte for byte, and a document whose last line has
// no end is written without one.
//
// An input-data section the document already holds on lines of their own is
// replaced by the new one: the reader takes the last section anyway, and a
// document saved again should not grow. Without input hex the document keeps the
// section it has, since that carries the input the window never took over.
std::string SavedDocumentText(std::string_view document, bool saveInput, std::string_view inputHex);

// Streams source through SavedDocumentText's rules into target. The target is
// written beside itself and renamed into place, so a failure leaves it as it was,
// and source and target may be the same file.
SaveOutcome SaveResultFile(const std::filesystem::path& source, const std::filesystem::path& target, bool saveInput,
                           std::string_view inputHex);

// The file name the save dialog suggests: the name before its first point plus ".xml".
std::string SuggestedSaveName(const std::filesystem::path& resultFile);

}  // namespace result
