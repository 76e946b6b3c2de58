#pragma once
// Moving through the result tree: by message, by node kind, to a message number and
// from mark to mark; the marks themselves, and collapsing and expanding messages. Where
// each step leads is the presenter's; this side moves the tree's rows and scroll.
#include <QPoint>
#include <cstdint>

#include "result/tree_walk.h"

class QTreeView;

namespace viewlogic {
class ResultWindowPresenter;
}

namespace ui {

class ResultCommandBar;
class ResultWindowWork;
class TDecoderResult_Form;

class ResultTreeNavigation {
 public:
  ResultTreeNavigation(TDecoderResult_Form& window, ResultWindowWork& work, QTreeView& tree,
                       viewlogic::ResultWindowPresenter& presenter, ResultCommandBar& commands);

  // The tree's current row moves to the node without the selection handling.
  void FocusNode(result::NodeId id);
  // Opens the node's ancestors and scrolls it into sight; centred, a node already in
  // sight stays where it is.
  void BringIntoView(result::NodeId id, bool centre);

  void StepMessage(result::WalkDirection direction);
  void StepSameKind(result::WalkDirection direction);
  // Goes to message `number`; nothing happens when it is hidden or does not exist.
  void GoToMessage(int32_t number);

  void NextMark();
  void ClearMarks();
  // The right button toggles the mark of the node at a point of the tree's viewport.
  void ToggleMarkAt(QPoint viewportPos);
  // The mark commands' enabling after the marks changed.
  void ApplyMarkCommands();

  void CollapseAll();
  void ExpandMessage();
  void CollapseMessage();

 private:
  void ScrollLines(int lines);
  void ShowStepTarget(result::NodeId id, result::WalkDirection direction);

  TDecoderResult_Form& m_window;
  ResultWindowWork& m_work;
  QTreeView& m_tree;
  viewlogic::ResultWindowPresenter& m_presenter;
  ResultCommandBar& m_commands;
};

}  // namespace ui
