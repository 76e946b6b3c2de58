#pragma once
// Files the workbench opens: a result document opens as a result, anything else is
// BER data as users hold it (DER, PEM, base64 or hex text) and is decoded at once.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace viewlogic {

// The Open BER File dialog's filter list, first entry chosen.
inline constexpr const char* kBerFileFilter =
    "BER/DER files (*.der *.cer *.crt *.pem *.p7s *.p7b *.p7m *.crl *.ber *.bin);;All files (*)";

// Bytes at a file's start that tell a result document from BER data.
inline constexpr std::size_t kResultHeadBytes = 4096;

// Appends up to `count` more bytes of the stream to `bytes`. False on a read error.
bool ReadMoreBytes(std::istream& in, std::size_t count, std::string& bytes);

// Appends the rest of the stream to `bytes`; with the file's size in `fileSize`
// that is one read into one allocation. The size is a hint: a file that changed
// meanwhile is still read to its end. False on a read error.
bool ReadRestBytes(std::istream& in, std::uintmax_t fileSize, std::string& bytes);

// True when the text's first element, after a byte-order mark, white space, an XML
// declaration, comments and processing instructions, is ASN1_BER_DECODER in any
// letter case: the root the result loader accepts. `head` may be cut anywhere.
bool IsResultDocumentText(std::string_view head);

// What a BER file decodes to: the decoder document and the input as hex digits, or
// a one-line reason.
struct BerFileDecode {
  std::optional<std::string> document;
  std::string inputHex;
  std::string error;
};

BerFileDecode DecodeBerFile(std::string_view fileBytes);

}  // namespace viewlogic
