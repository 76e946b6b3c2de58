#include "mail/mailbox.h"

namespace mail {

std::string ExtractResultLink(std::string_view body) {
  const std::size_t start = body.find("http://");
  if (start == std::string_view::npos) return {};
  const std::string_view suffix = ".xml";
  const std::size_t firstXml = body.find(suffix);
  if (firstXml < start) return {};
  const std::size_t end = body.find(suffix, start);
  if (end == std::string_view::npos) return {};
  return std::string(body.substr(start, end + suffix.size() - start));
}

}  // namespace mail
