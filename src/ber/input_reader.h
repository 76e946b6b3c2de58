#pragma once

#include <optional>
#include <string>
#include <string_view>

// BER data as users hold it: a DER file, PEM blocks, base64 pasted from a mail,
// or hex text. The reader tells them apart and turns them into input for the
// decoder; it never guesses past a broken PEM or base64 text.
namespace ber {

enum class InputForm { Hex, Pem, Base64, Bytes };

// Readable name of a form ("hex text", "PEM", "base64", "bytes"), for messages.
const char* InputFormName(InputForm form);

struct InputData {
  InputForm form = InputForm::Bytes;
  // Hex: the text as typed (letter case and separators kept), decoded as typed text is.
  std::string hexText;
  // Pem, Base64, Bytes: the decoded bytes.
  std::string bytes;
};

struct InputReadResult {
  std::optional<InputData> data;
  std::string error;  // one line, no trailing newline; empty when data is set
};

// Detection, first match wins:
//  - a line starting with "-----BEGIN " -> PEM: every block in order, any label,
//    text outside the blocks ignored; a block without its END line, an END label
//    that differs from the BEGIN label, headers or bad base64 inside a block is an
//    error naming the line;
//  - hex digits and separators only (white space and : , ; - . _), at least one
//    digit -> hex text, kept as given; a text that is also valid base64 stays hex;
//  - base64 characters and white space only -> base64, which must decode cleanly
//    (groups of four, '=' only at the end) or is an error naming the line;
//  - anything else -> the bytes themselves.
// A UTF-8 byte-order mark in front of a text is dropped. An empty file, or one of
// white space only, is an error.
InputReadResult ReadBerInput(std::string_view fileBytes);

// Standard base64 of the bytes; with lineBreaks, 64-character lines each ended by '\n'.
std::string ToBase64(std::string_view bytes, bool lineBreaks);

// A PEM block: BEGIN line, 64-character base64 lines, END line, each ended by '\n'.
std::string ToPem(std::string_view bytes, std::string_view label);

}  // namespace ber
