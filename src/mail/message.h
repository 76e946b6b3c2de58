#pragma once
// Reading one Internet message (RFC 5322 with MIME) into the few values a result
// mail listing shows. No Qt; GMime does the parsing.
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace mail {

struct ParsedMail {
  // The address of the first mailbox in From, without display name or angle
  // brackets; empty when From is missing or names no mailbox.
  std::string sender;
  // Missing or unreadable Date header: none.
  std::optional<std::time_t> date;
  // Encoded words decoded, UTF-8, line breaks and other control characters as blanks.
  std::string subject;
  // The first text/plain part that is no attachment, else the first text part that is
  // no attachment: transfer encoding undone, converted to UTF-8. Empty without one.
  std::string bodyText;
};

// `raw` is the message as the server sends it; the header block alone (as TOP n 0
// returns it) gives an empty body.
ParsedMail ParseMail(std::string_view raw);

}  // namespace mail
