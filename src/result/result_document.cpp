#include "result/result_document.h"

#include "result/node_accessors.h"
#include "result/text_encoding.h"
#include "result/xml_text.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace result {

namespace {

// Whitespace-only text is dropped (no parse_ws_pcdata) and character references
// are decoded, in element text and attribute values alike. Text that starts an
// element is kept as the element's value, not as a node of its own: a node for
// every leaf's data would add 64 bytes a leaf.
constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_embed_pcdata;

// Reads a whole file into memory that pugixml may take over.
char* ReadFileForPugi(const std::filesystem::path& file, std::size_t& size) {
  std::FILE* handle = std::fopen(file.c_str(), "rb");
  if (handle == nullptr) return nullptr;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(handle, &std::fclose);
  if (std::fseek(handle, 0, SEEK_END) != 0) return nullptr;
  const long length = std::ftell(handle);
  if (length < 0 || std::fseek(handle, 0, SEEK_SET) != 0) return nullptr;
  size = static_cast<std::size_t>(length);
  auto* buffer = static_cast<char*>(pugi::get_memory_allocation_function()(size == 0 ? 1 : size));
  if (buffer == nullptr) return nullptr;
  if (std::fread(buffer, 1, size, handle) != size) {
    pugi::get_memory_deallocation_function()(buffer);
    return nullptr;
  }
  return buffer;
}

// The message element a top-level child stands for: with "Show Root" off, a
// wrapper without lenpos around exactly one element gives way to it.
pugi::xml_node MessageElement(pugi::xml_node child, bool showRoot) {
  if (showRoot || child.attribute("lenpos") || StartsWithText(child)) return child;
  const pugi::xml_node only = child.first_child();
  if (only.type() != pugi::node_element || only.next_sibling()) return child;
  return only;
}

// The additional-column values a TESSALY_INFORMATION block holds; none for anything else.
pugi::xml_node ColumnBlockValues(pugi::xml_node node) {
  if (!NameIs(node, "TESSALY_INFORMATION")) return {};
  return ChildNamedIgnoreCase(node, "PRE_PROCESSOR_ADDITIONAL_INFO");
}

}  // namespace

ResultDocument::ResultDocument(LoaderSettings settings) : m_settings(settings) {}

void ResultDocument::Reset() {
  m_tree.Clear();
  m_positions.Clear();
  m_state.namePaths.Clear();
  m_state.columnDefs.clear();
  m_state.inputData = {};
  m_state.textTable = {};
  m_state.textEntries.clear();
  m_state.columnValues.clear();
  m_state.accepted = false;
  m_state.loaded = false;
}

LoadStatus ResultDocument::LoadResult(const std::filesystem::path& file) {
  try {
    return LoadFile(file);
  } catch (const std::bad_alloc&) {
    // A document too big for memory is a load failure, not a crash; nothing half-built stays.
    Reset();
    m_dom.reset();
    return LoadStatus::LoadFailed;
  }
}

LoadStatus ResultDocument::LoadFile(const std::filesystem::path& file) {
  if (m_progress != nullptr) m_progress->ParserState(XmlParserState::NotInitialized);
  Reset();
  m_dom.reset();
  m_state.resultFile = file;
  m_state.resultFileSize = 0;
  if (m_progress != nullptr) m_progress->ParserState(XmlParserState::Loading);
  std::size_t size = 0;
  char* buffer = ReadFileForPugi(file, size);
  if (buffer == nullptr) return LoadStatus::LoadFailed;
  return Parse(std::string_view(buffer, size), buffer);
}

LoadStatus ResultDocument::LoadResultText(std::string_view text) {
  try {
    return LoadText(text);
  } catch (const std::bad_alloc&) {
    Reset();
    m_dom.reset();
    return LoadStatus::LoadFailed;
  }
}

LoadStatus ResultDocument::LoadText(std::string_view text) {
  if (m_progress != nullptr) m_progress->ParserState(XmlParserState::NotInitialized);
  Reset();
  m_dom.reset();
  m_state.resultFile.clear();
  if (m_progress != nullptr) m_progress->ParserState(XmlParserState::Loading);
  // Parsed in place like a file: pugixml takes a NUL byte in a buffer parsed in
  // place for the buffer's end, so a copy parsed otherwise could load the same
  // bytes with another result.
  auto* buffer = static_cast<char*>(pugi::get_memory_allocation_function()(text.empty() ? 1 : text.size()));
  if (buffer == nullptr) return LoadStatus::LoadFailed;
  if (!text.empty()) std::memcpy(buffer, text.data(), text.size());
  return Parse(std::string_view(buffer, text.size()), buffer);
}

LoadStatus ResultDocument::Parse(std::string_view bytes, char* owned) {
  m_state.resultFileSize = bytes.size();
  if (m_progress != nullptr) m_progress->ParserState(XmlParserState::Analyzing);
  const pugi::xml_encoding encoding = ChooseEncoding(bytes);
  // The buffer is parsed in place and freed by the DOM, failure or not.
  const pugi::xml_parse_result parsed = m_dom.load_buffer_inplace_own(owned, bytes.size(), kParseFlags, encoding);
  if (!parsed) return LoadStatus::LoadFailed;
  if (m_progress != nullptr) m_progress->ParserState(XmlParserState::ReadingNodes);
  if (m_progress != nullptr) m_progress->ParserState(XmlParserState::Ready);
  return BuildMessages();
}

LoadStatus ResultDocument::BuildMessages() {
  if (m_state.loaded) return LoadStatus::Ok;
  Reset();
  m_state.loaded = true;

  const pugi::xml_node root = m_dom.document_element();
  if (!root || !NameIs(root, "ASN1_BER_DECODER")) {
    m_state.loaded = false;
    return LoadStatus::NotDecoderResult;
  }
  m_state.accepted = true;

  std::uint32_t messageNo = 0;
  for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
    // Text directly below the root is not a message.
    if (child.type() != pugi::node_element) continue;
    if (NameIs(child, "TESSALYREQUESTADDINFO")) {
      m_state.textTable = child;
      continue;
    }
    if (NameIs(child, "TESSALYREQUESTINPUTDATA")) {
      m_state.inputData = child;
      continue;
    }
    if (std::strcmp(child.name(), "TESSALY_INFORMATION") == 0) {
      // Only as the root's first node: text embedded before it was a node of its own.
      if (child == root.first_child() && *root.value() == '\0') {
        const pugi::xml_node defs = child.child("PRE_PROCESSOR_ADDITIONAL_INFO");
        // Leading text stands for a column without name or width, as its node did.
        if (*defs.value() != '\0') m_state.columnDefs.push_back(pugi::xml_node());
        for (pugi::xml_node def = defs.first_child(); def; def = def.next_sibling()) m_state.columnDefs.push_back(def);
      }
      continue;
    }

    const pugi::xml_node element = MessageElement(child, m_settings.showRoot);
    ResultNode node;
    node.messageNo = ++messageNo;
    node.childrenBuilt = false;
    node.element = element;
    if (const pugi::xml_attribute posAttribute = element.attribute("pos")) {
      const std::optional<std::int32_t> pos = ParseBytePos(posAttribute.value());
      if (!pos) {
        Reset();
        return LoadStatus::LoadFailed;
      }
      node.nodePos = *pos;
    }
    node.nameIndex = m_state.namePaths.Append(NamePaths::kNone, element.name());
    m_tree.AddMessage(node);
    if (m_progress != nullptr) {
      m_progress->MessageCreated(messageNo);
      if (m_progress->CancelRequested()) {
        IndexTexts();
        return LoadStatus::Cancelled;
      }
    }
  }
  IndexTexts();

  const std::uint32_t count = m_tree.MessageCount();
  const bool underThreshold = m_settings.iniTree && static_cast<std::int64_t>(count) <= m_settings.iniThreshold;
  if (underThreshold || count == 1) return InitialiseAllMessages();
  return LoadStatus::Ok;
}

LoadStatus ResultDocument::InitialiseAllMessages() {
  const std::uint32_t visible = VisibleMessageCount();
  if (visible > 1 && m_progress != nullptr) m_progress->BuildStarted(visible);
  for (NodeId id = 0; id < m_tree.MessageCount(); ++id) {
    if (m_tree.IsHidden(id)) continue;
    const LoadStatus status = InitialiseMessage(id, visible >= 2);
    if (status != LoadStatus::Ok) return status;
    if (m_progress != nullptr && m_progress->CancelRequested()) return LoadStatus::Cancelled;
  }
  return LoadStatus::Ok;
}

std::uint32_t ResultDocument::VisibleMessageCount() const {
  std::uint32_t visible = 0;
  for (NodeId id = 0; id < m_tree.MessageCount(); ++id)
    if (!m_tree.IsHidden(id)) ++visible;
  return visible;
}

bool ResultDocument::MayHaveChildren(NodeId id) const {
  const ResultNode& node = m_tree.Node(id);
  if (node.childrenBuilt) return node.childCount > 0;
  return node.initAllowed && IsConstructed(node.element);
}

LoadStatus ResultDocument::InitialiseMessage(NodeId message, bool gauge) {
  const std::size_t sizeBefore = m_tree.Size();
  try {
    return BuildMessageTree(message, gauge);
  } catch (const std::bad_alloc&) {
    m_buildStack.clear();
    m_tree.Truncate(sizeBefore, message);
    return LoadStatus::InitializationFailed;
  }
}

LoadStatus ResultDocument::BuildMessageTree(NodeId message, bool gauge) {
  ResultNode& node = m_tree.Node(message);
  if (node.childrenBuilt || !node.initAllowed) return LoadStatus::Ok;
  if (m_progress != nullptr) m_progress->MessageBuilding(node.messageNo, gauge);

  // Children are built with an explicit stack in document order, so the
  // names and inherited positions come out as a depth-first walk gives them,
  // whatever the nesting depth.
  const std::size_t sizeBefore = m_tree.Size();
  const std::uint32_t messageNo = node.messageNo;
  m_buildStack.clear();
  if (node.element) OpenChildren(message, node.nameIndex);
  while (!m_buildStack.empty()) {
    BuildFrame& frame = m_buildStack.back();
    if (frame.remaining == 0) {
      m_buildStack.pop_back();
      continue;
    }
    pugi::xml_node element = frame.nextChild;
    while (element.type() != pugi::node_element) element = element.next_sibling();
    const NodeId id = frame.nextId++;
    const std::uint32_t parentPath = frame.pathIndex;
    frame.nextChild = element.next_sibling();
    --frame.remaining;

    ResultNode& child = m_tree.Node(id);
    child.messageNo = messageNo;
    child.element = element;
    if (const pugi::xml_attribute pos = element.attribute("pos")) {
      const std::optional<std::int32_t> bytePos = ParseBytePos(pos.value());
      if (!bytePos) {
        m_buildStack.clear();
        m_tree.Truncate(sizeBefore, message);
        return LoadStatus::InitializationFailed;
      }
      child.nodePos = *bytePos;
      InheritPosition(element.parent(), child.parent, pos.value(), *bytePos);
    }
    std::uint32_t path = 0;
    if (HasValueText(element)) {
      m_nameBuffer = element.name();
      m_nameBuffer += "_###";
      path = m_state.namePaths.Append(parentPath, m_nameBuffer);
    } else {
      path = m_state.namePaths.Append(parentPath, element.name());
    }
    m_tree.Node(id).nameIndex = path;
    OpenChildren(id, path);
  }
  m_tree.Node(message).childrenBuilt = true;
  return LoadStatus::Ok;
}

bool ResultDocument::OpenChildren(NodeId parent, std::uint32_t pathIndex) {
  // Children end at the first text node: an element that starts with text is a leaf.
  const pugi::xml_node element = m_tree.Node(parent).element;
  if (*element.value() != '\0') return false;
  std::uint32_t count = 0;
  for (pugi::xml_node child = element.first_child(); child && !IsTextNode(child); child = child.next_sibling())
    if (child.type() == pugi::node_element) ++count;
  if (count == 0) return false;
  const NodeId first = m_tree.AddChildren(parent, count);
  m_buildStack.push_back(BuildFrame{first, element.first_child(), count, pathIndex});
  return true;
}

void ResultDocument::IndexTexts() {
  if (m_state.textTable) {
    for (pugi::xml_node entry = m_state.textTable.first_child(); entry; entry = entry.next_sibling())
      if (entry.type() == pugi::node_element) m_state.textEntries.emplace(entry.name(), NodeText(entry));
  }

  // Top-level elements and message anchors come in the same order, so one pass
  // hands each block to the messages waiting for it.
  const NodeId count = m_tree.MessageCount();
  m_state.columnValues.assign(count, pugi::xml_node());
  if (m_state.columnDefs.empty()) return;
  const pugi::xml_node root = m_dom.document_element();
  std::vector<NodeId> waiting;
  NodeId next = 0;
  for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
    if (next < count) {
      const pugi::xml_node element = m_tree.Node(next).element;
      const pugi::xml_node anchor = element.parent() == root ? element : element.parent();
      if (anchor == child) {
        const pugi::xml_node before = child.previous_sibling();
        if (const pugi::xml_node values = ColumnBlockValues(before)) {
          m_state.columnValues[next] = values;
        } else if (before) {
          waiting.push_back(next);
        }
        ++next;
      }
    }
    if (const pugi::xml_node values = ColumnBlockValues(child)) {
      for (const NodeId message : waiting) m_state.columnValues[message] = values;
      waiting.clear();
    }
  }
}

void ResultDocument::InheritPosition(pugi::xml_node element, NodeId parent, const char* posText, std::int32_t bytePos) {
  // A structure element without pos shows the position of its first
  // positioned descendant; each ancestor is written once, so this stays linear.
  const pugi::xml_node root = m_dom.document_element();
  while (element && element != root && parent != kNoNode && !element.attribute("pos")) {
    element.append_attribute("pos").set_value(posText);
    m_tree.Node(parent).nodePos = bytePos;
    element = element.parent();
    parent = m_tree.Node(parent).parent;
  }
}

}  // namespace result
