#pragma once

#include <string>

namespace result {

// Icon a message box shows beside the text.
enum class MessageIcon { None, Error, Warning, Information };

// A message for the user, returned by the model and shown by the UI.
struct UserMessage {
  std::string text;
  std::string caption;
  MessageIcon icon = MessageIcon::None;
};

// Outcome of loading a document or building a message subtree.
enum class LoadStatus {
  Ok,
  LoadFailed,            // file unreadable, XML not well-formed, bad message position
  NotDecoderResult,      // root element is not ASN1_BER_DECODER
  InitializationFailed,  // a message subtree could not be built
  Cancelled,             // the listener asked to stop (its window is closing); nothing to report
};

// The message the UI shows for a status; an empty text for Ok and Cancelled.
UserMessage MessageFor(LoadStatus status);

// Plain message for a failure while reading column widths or additional information.
UserMessage XmlLoadingErrorMessage();

}  // namespace result
