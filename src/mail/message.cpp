/*
 * Parses one raw mail with GMime and reduces it to sender, subject, date and body text. ParseMail
 * starts GMime once and reads the bytes through a memory stream and parser. On a parsed message it
 * asks the helpers for each field: the first mailbox in From, searched inside groups too; a
 * subject made valid UTF-8 on one line; and the body, found by a depth-first search that prefers
 * text/plain. GObjectPtr and the GFree pointers release the GMime and GLib objects when the call
 * returns.
 */
#include "mail/message.h"

#include <gmime/gmime.h>

#include <memory>
#include <mutex>

namespace mail {
namespace {

// Deleter that lets unique_ptr drop a GObject reference, for GObjectPtr.
struct GObjectUnref {
  void operator()(void* object) const { g_object_unref(object); }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GFree {
  void operator()(char* text) const { g_free(text); }
};

void InitGMime() {
  static std::once_flag once;
  std::call_once(once, [] { g_mime_init(); });
}

std::string FirstMailboxAddress(InternetAddressList* list) {
  if (list == nullptr) return {};
  const int count = internet_address_list_length(list);
  for (int i = 0; i < count; ++i) {
    InternetAddress* address = internet_address_list_get_address(list, i);
    if (INTERNET_ADDRESS_IS_MAILBOX(address)) {
      const char* addr = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address));
      return addr != nullptr ? addr : "";
    }
    if (INTERNET_ADDRESS_IS_GROUP(address)) {
      // A group is searched in place; one without a mailbox lets the loop go on to the next entry.
      std::string inGroup = FirstMailboxAddress(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address)));
      if (!inGroup.empty()) return inGroup;
    }
  }
  return {};
}

// Text shown in one list cell: valid UTF-8 and on one line.
std::string OneLine(const char* text) {
  if (text == nullptr) return {};
  std::unique_ptr<char, GFree> valid(g_utf8_make_valid(text, -1));
  std::string line(valid.get());
  for (char& c : line) {
    // The unsigned cast keeps UTF-8 bytes, which are 0x80 and up, from counting as control
    // characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  }
  return line;
}

bool IsAttachment(GMimeObject* part) {
  return GMIME_IS_PART(part) && g_mime_part_is_attachment(GMIME_PART(part));
}

// Depth first through multiparts; an attached message is someone else's text and
// stays closed.
void FindTextParts(GMimeObject* object, GMimeTextPart** firstPlain, GMimeTextPart** firstText) {
  // Once a text/plain part is found every pending level stops. firstText keeps the earliest text
  // part of any kind, so text/html followed by text/plain yields both and the plain one is chosen.
  if (*firstPlain != nullptr) return;
  if (GMIME_IS_MULTIPART(object)) {
    GMimeMultipart* multipart = GMIME_MULTIPART(object);
    const int count = g_mime_multipart_get_count(multipart);
    for (int i = 0; i < count && *firstPlain == nullptr; ++i) {
      FindTextParts(g_mime_multipart_get_part(multipart, i), firstPlain, firstText);
    }
    return;
  }
  // An attached message is neither multipart nor text part and ends here unread.
  if (!GMIME_IS_TEXT_PART(object) || IsAttachment(object)) return;
  GMimeTextPart* text = GMIME_TEXT_PART(object);
  if (*firstText == nullptr) *firstText = text;
  GMimeContentType* type = g_mime_object_get_content_type(object);
  if (type != nullptr && g_mime_content_type_is_type(type, "text", "plain")) *firstPlain = text;
}

std::string BodyText(GMimeMessage* message) {
  GMimeObject* top = g_mime_message_get_mime_part(message);
  if (top == nullptr) return {};
  GMimeTextPart* plain = nullptr;
  GMimeTextPart* text = nullptr;
  FindTextParts(top, &plain, &text);
  GMimeTextPart* chosen = plain != nullptr ? plain : text;
  if (chosen == nullptr) return {};
  // Decodes quoted-printable or base64 and converts the declared charset to UTF-8.
  std::unique_ptr<char, GFree> decoded(g_mime_text_part_get_text(chosen));
  if (decoded == nullptr) return {};
  std::unique_ptr<char, GFree> valid(g_utf8_make_valid(decoded.get(), -1));
  return valid.get();
}

}  // namespace

ParsedMail ParseMail(std::string_view raw) {
  InitGMime();
  ParsedMail parsed;
  GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(raw.data(), raw.size()));
  GObjectPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
  g_mime_parser_set_format(parser.get(), GMIME_FORMAT_MESSAGE);
  GObjectPtr<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
  // A byte stream GMime cannot read as a message gives empty fields and no date.
  if (message == nullptr) return parsed;

  parsed.sender = FirstMailboxAddress(g_mime_message_get_from(message.get()));
  parsed.subject = OneLine(g_mime_message_get_subject(message.get()));
  if (GDateTime* date = g_mime_message_get_date(message.get())) {
    parsed.date = static_cast<std::time_t>(g_date_time_to_unix(date));
  }
  parsed.bodyText = BodyText(message.get());
  return parsed;
}

}  // namespace mail
