/*
 * Maps a load or build outcome to the text, caption and icon of a message box, plus a fixed text
 * for XML reading failures.
 */
#include "result/user_message.h"

namespace result {

UserMessage MessageFor(LoadStatus status) {
  switch (status) {
    case LoadStatus::Ok:
    case LoadStatus::Cancelled:
      // An empty text tells the UI there is nothing to show.
      return {};
    case LoadStatus::LoadFailed:
      return {"Decoder Result could not be loaded !", "Error", MessageIcon::Error};
    case LoadStatus::NotDecoderResult:
      return {"The selected input file does not contain an ASN.1 Decoder result !", "Error", MessageIcon::Error};
    case LoadStatus::InitializationFailed:
      return {"Fatal Initialization Error !", "General Error", MessageIcon::Error};
  }
  return {};
}

UserMessage XmlLoadingErrorMessage() {
  return {"XML loading error", "", MessageIcon::None};
}

}  // namespace result
