#pragma once

#include "result/load_progress.h"
#include "result/loader_settings.h"
#include "result/name_paths.h"
#include "result/node_tree.h"
#include "result/position_index.h"
#include "result/user_message.h"

#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace result {

// What a loaded document knows besides its tree.
struct DocumentState {
  // Full path of the document file; empty for a document loaded from memory.
  std::filesystem::path resultFile;
  // Size of the loaded document in bytes.
  std::uint64_t resultFileSize = 0;
  // A document has been loaded; set as soon as building starts.
  bool loaded = false;
  // The last load found an ASN1_BER_DECODER root.
  bool accepted = false;
  // The distinct name paths of the tree.
  NamePaths namePaths;
  // Definitions of the additional columns: the children of the first block's
  // PRE_PROCESSOR_ADDITIONAL_INFO.
  std::vector<pugi::xml_node> columnDefs;
  // The last input-data section, or none.
  pugi::xml_node inputData;
  // The last text table (TESSALYREQUESTADDINFO), or none.
  pugi::xml_node textTable;
  // The text table's entries by element name; the first of a name counts.
  std::unordered_map<std::string_view, std::string_view> textEntries;
  // Per message (by id), the PRE_PROCESSOR_ADDITIONAL_INFO its additional
  // columns read, or none: found from the sibling before the message's
  // top-level element (or its wrapper), the first TESSALY_INFORMATION block from
  // there on that has one.
  std::vector<pugi::xml_node> columnValues;
};

// One result document: the DOM, the tree of result nodes over it and the
// document state. Message subtrees are built on demand, with an explicit
// stack, so no walk goes as deep as the document. Every text read from the
// DOM is UTF-8 (see ChooseEncoding for how a file's bytes are taken).
class ResultDocument {
 public:
  explicit ResultDocument(LoaderSettings settings = {});
  // Nodes hold handles into the DOM, so a document stays where it was made.
  ResultDocument(const ResultDocument&) = delete;
  ResultDocument& operator=(const ResultDocument&) = delete;

  // Listener for parser states and message numbers; not owned, may be null.
  void SetProgress(LoadProgress* progress) { m_progress = progress; }

  // Reads the file and builds its message nodes (and subtrees under the threshold rule).
  LoadStatus LoadResult(const std::filesystem::path& file);

  // LoadResult for a document held in memory (standard input, tests).
  LoadStatus LoadResultText(std::string_view text);

  // Creates the message nodes of the parsed DOM; does nothing while loaded is set.
  LoadStatus BuildMessages();

  // Builds one message's subtree unless built or not allowed.
  LoadStatus InitialiseMessage(NodeId message, bool gauge);

  // Builds every visible message that is still unbuilt.
  LoadStatus InitialiseAllMessages();

  // Number of message nodes not hidden by a filter.
  std::uint32_t VisibleMessageCount() const;

  // True when the node has children or, for an unbuilt message, will have some.
  bool MayHaveChildren(NodeId id) const;

  // Clears loaded, as the window's no-document state does.
  void SetLoaded(bool loaded) { m_state.loaded = loaded; }

  // The document state.
  const DocumentState& State() const { return m_state; }

  // The tree; the UI sets marks, filter results and hidden flags through it.
  NodeTree& Tree() { return m_tree; }
  const NodeTree& Tree() const { return m_tree; }

  // The node record of id.
  const ResultNode& Node(NodeId id) const { return m_tree.Node(id); }

  // The index of node positions, brought up to the tree.
  const PositionIndex& Positions() {
    m_positions.Update(m_tree);
    return m_positions;
  }

  // The document's root element; none before a load.
  pugi::xml_node Root() const { return m_dom.document_element(); }

  // The loader's settings.
  const LoaderSettings& Settings() const { return m_settings; }

  // Settings for the next load; a window learns them after creating its document.
  void SetSettings(const LoaderSettings& settings) { m_settings = settings; }

 private:
  struct BuildFrame {
    NodeId nextId;
    pugi::xml_node nextChild;
    std::uint32_t remaining;
    std::uint32_t pathIndex;
  };

  LoadStatus LoadFile(const std::filesystem::path& file);
  LoadStatus LoadText(std::string_view text);
  LoadStatus BuildMessageTree(NodeId message, bool gauge);
  LoadStatus Parse(std::string_view bytes, char* owned);
  void Reset();
  bool OpenChildren(NodeId parent, std::uint32_t pathIndex);
  void InheritPosition(pugi::xml_node element, NodeId parent, const char* posText, std::int32_t bytePos);
  void IndexTexts();

  LoaderSettings m_settings;
  LoadProgress* m_progress = nullptr;
  pugi::xml_document m_dom;
  NodeTree m_tree;
  PositionIndex m_positions;
  DocumentState m_state;
  std::vector<BuildFrame> m_buildStack;
  std::string m_nameBuffer;
};

}  // namespace result
