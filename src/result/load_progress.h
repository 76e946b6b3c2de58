#pragma once

#include <cstdint>

namespace result {

// The XML parser's state during a load, in the order the load passes through them.
enum class XmlParserState { NotInitialized, Loading, Analyzing, ReadingNodes, Ready };

// Receives the progress of loading and building; the UI turns it into texts.
// Every method has an empty default, so a listener overrides only what it shows.
class LoadProgress {
 public:
  virtual ~LoadProgress() = default;

  // The XML parser entered a state.
  virtual void ParserState(XmlParserState /*state*/) {}

  // A message node was created while loading.
  virtual void MessageCreated(std::uint32_t /*messageNo*/) {}

  // Building of several messages starts; gaugeMax is the number of visible messages.
  virtual void BuildStarted(std::uint32_t /*gaugeMax*/) {}

  // A message subtree is about to be built; gauge tells whether the gauge is in use.
  virtual void MessageBuilding(std::uint32_t /*messageNo*/, bool /*gauge*/) {}

  // Asked after each message is created or built: true stops the load or the build,
  // which then returns LoadStatus::Cancelled with the tree as far as it got.
  virtual bool CancelRequested() const { return false; }
};

}  // namespace result
