#pragma once
// The document's rows as a tree view shows them: which messages show their children,
// which the filters leave at the top level, and the one way to load the document and
// build its messages. Every change is announced to a listener, in bulk where many rows
// change at once; a view model reads the rows and never changes them.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "result/result_document.h"

namespace viewlogic {

// What a view of the rows is told; each "about to" call is followed by its pair.
class TreeRowsListener {
 public:
  virtual ~TreeRowsListener() = default;
  // Every row may change: the view starts over.
  virtual void RowsAboutToReset() = 0;
  virtual void RowsReset() = 0;
  // The first count children of a shown message appear.
  virtual void ChildRowsAboutToShow(result::NodeId message, std::uint32_t count) = 0;
  virtual void ChildRowsShown() = 0;
  // The children of several messages appear at once; the shown rows stay where they are.
  virtual void LayoutAboutToChange() = 0;
  virtual void LayoutChanged() = 0;
  // Building a message failed; its row shows no children from now on.
  virtual void BuildFailed(std::uint32_t messageNo) = 0;
  // The look of a node's row changed (focus, selection, mark).
  virtual void RowLookChanged(result::NodeId id) = 0;
};

class ResultTreeRows {
 public:
  // The document must outlive the rows; it may be loaded already.
  explicit ResultTreeRows(result::ResultDocument& document);

  // Not owned; none announces nothing.
  void SetListener(TreeRowsListener* listener) { m_listener = listener; }

  // Loads a document file; the listener sees one reset.
  result::LoadStatus Load(const std::filesystem::path& file);
  // Starts over from the document as it is now (after it was loaded elsewhere).
  void Reset();
  // Builds a message's subtree and shows its rows; Ok when it was built already.
  result::LoadStatus BuildMessage(result::NodeId message);
  // Builds every visible message, as Expand All needs, and shows the new rows at once.
  result::LoadStatus BuildAllMessages();
  // Shows the rows of messages the document built behind the rows' back, at once.
  void ShowBuiltMessages();
  // The top level shows the messages the node tree does not hide; one reset.
  void SyncHiddenMessages();

  const result::ResultDocument& Document() const { return m_document; }
  // Rows at the top level.
  int TopRowCount() const;
  // The message of a top-level row.
  result::NodeId TopMessage(int row) const;
  // Row of a node among its parent's shown rows; -1 when it is not shown.
  int RowOf(result::NodeId id) const;
  // The node has a row now (its message shows its children, or it is a message).
  bool Shown(result::NodeId id) const;
  // Rows below the node as shown now.
  int ChildRowCount(result::NodeId id) const;
  // The node has, or may get by building, child rows.
  bool MayHaveChildRows(result::NodeId id) const;
  // A message whose rows are not built yet and may be.
  bool CanBuild(result::NodeId message) const;
  // Tells the listener that the node's row looks different now.
  void LookChanged(result::NodeId id) const {
    if (m_listener && id != result::kNoNode) m_listener->RowLookChanged(id);
  }

 private:
  // Whether the view has been told about a message's children.
  enum class Rows : std::uint8_t { Hidden, Shown, Failed };

  void TakeDocumentState();
  Rows RowsOf(result::NodeId message) const;
  int TopRow(result::NodeId message) const;

  result::ResultDocument& m_document;
  TreeRowsListener* m_listener = nullptr;
  std::vector<Rows> m_rows;  // per message
  // With messages hidden: the top-level rows' messages, and each message's row (-1 hidden).
  bool m_filtered = false;
  std::vector<result::NodeId> m_topMessages;
  std::vector<int> m_topRowOf;
};

}  // namespace viewlogic
