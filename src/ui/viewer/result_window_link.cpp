// The link between the tree and the input bytes: a node that becomes current shows its
// details and its bytes, a clicked byte selects the node that holds it. The presenter
// decides and builds the texts; the window shows them.
#include <QItemSelectionModel>
#include <QToolButton>
#include <QTreeView>

#include "ui/hexview/hex_grid_frame.h"
#include "ui/services/event_pump.h"
#include "ui/viewer/input_data_form.h"
#include "ui/viewer/result_command_bar.h"
#include "ui/viewer/result_loading.h"
#include "ui/viewer/result_node_commands.h"
#include "ui/viewer/result_tool_windows.h"
#include "ui/viewer/result_tree_model.h"
#include "ui/viewer/result_tree_navigation.h"
#include "ui/viewer/result_window.h"
#include "ui/viewer/text_tool_window.h"

namespace ui {

using result::kNoNode;
using result::NodeId;
using viewlogic::HexGridCode;
using viewlogic::SelectionSource;

// Shows the current message's input bytes in the input data window. With nothing current but
// messages present, the first node is selected first. With no bytes, the command's button and menu
// entry are unchecked and disabled. Each step that may process events is followed by a Closing
// check.
void TDecoderResult_Form::ShowInputData() {
  if (m_presenter.Closing() || !m_model) return;
  // The frame keeps the document, model and widgets in place while events run below it; a close
  // asked for meanwhile runs when the frame ends.
  const Frame frame(*this);
  if (m_presenter.CurrentNode() == kNoNode && m_presenter.MessageCount() > 0) {
    // The window opens on the first node.
    m_pieces.navigation->FocusNode(0);
    SelectNode(SelectionSource::InputData, 0);
    // Selecting may build the message and process events, so the window can be closing here.
    if (m_presenter.Closing()) return;
  }
  const viewlogic::InputHexUpdate input = m_presenter.InputHexForWindow();
  QToolButton* button = m_pieces.commands->Button(ResultCommand::InputData);
  if (input.hex->empty()) {
    button->setChecked(false);
    button->setEnabled(false);
    m_pieces.commands->MenuEntry(ResultCommand::InputData)->setChecked(false);
    m_pieces.commands->MenuEntry(ResultCommand::InputData)->setEnabled(false);
    return;
  }
  button->setEnabled(true);
  // The button stays enabled even when the input data window does not exist; then nothing more is
  // shown.
  if (!m_pieces.tools->InputDataForm()) return;
  m_pieces.tools->InputDataForm()->setWindowTitle(
      QStringLiteral("Input Data - Decoder Result (%1)").arg(m_presenter.Setup().slotIndex + 1));
  m_pieces.tools->InputDataForm()->SetOwner(m_pieces.tools.get());
  THexGrid_Frame* grid = m_pieces.tools->InputDataForm()->Grid();
  // The bytes are loaded again only when the presenter reports them changed or the grid holds
  // none.
  if (input.changed || grid->Data().empty()) grid->SetData(*input.hex);
  // Hex mode shows 16 bytes per row, otherwise 10.
  grid->SetBytesPerRow(m_presenter.Display().hexMode ? 16 : 10);
  grid->SetShowCharacters(m_presenter.Display().showAscii);
  grid->SetOwner(this);
  grid->SetNotifyOwner(true);
  grid->SetHighlight(true);
  grid->SetRangeSelect(true);
  // Every show lays the grid out anew with the options above.
  grid->ShowGrid();
  if (m_presenter.Closing() || !m_pieces.tools->InputDataForm()) return;
  m_pieces.tools->ShowToolWindow(m_pieces.tools->InputDataForm());
  if (!PumpEvents(Life())) return;
  const NodeId current = m_presenter.CurrentNode();
  if (current == kNoNode) return;
  m_pieces.tools->ShowDetails(m_presenter.DetailsOf(current));
  if (m_presenter.Closing()) return;
  RefreshCounts();
  m_pieces.navigation->FocusNode(current);
}

// Selects the node that holds the byte at a position, building its message on the way. A cancelled
// build ends silently; any other failed status is reported as a failed message build. When no node
// is found, nothing changes, not even the highlight.
void TDecoderResult_Form::NodeAtPosition(int64_t position) {
  if (m_presenter.Closing() || !m_model) return;
  const Frame frame(*this);
  MessageBuilder builder(*this, m_presenter);
  const viewlogic::ByteSelection selection = m_presenter.SelectAtByte(position, &builder);
  if (m_presenter.Closing() || selection.status == result::LoadStatus::Cancelled) return;
  if (selection.status != result::LoadStatus::Ok) {
    m_pieces.loading->MessageBuildFailed();
    return;
  }
  if (!selection.found) return;
  // The presenter's expand node is opened first, so the target row sits under an expanded parent.
  const QModelIndex before = m_model->IndexFromNode(selection.expand);
  if (before.isValid() && !m_tree->isExpanded(before)) m_tree->expand(before);
  const QModelIndex index = m_model->IndexFromNode(selection.node);
  if (index.isValid()) {
    if (selection.deselect) {
      // Deselecting clears the selection and sets no current index; NoUpdate leaves the cleared
      // selection as it is.
      m_tree->selectionModel()->clear();
      m_tree->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    } else {
      m_tree->setCurrentIndex(index);
    }
    // Centred only when the row was out of view: a visible row stays where it is.
    const QRect row = m_tree->visualRect(index);
    const bool inView = row.isValid() && m_tree->viewport()->rect().contains(row);
    m_tree->scrollTo(index, inView ? QAbstractItemView::EnsureVisible : QAbstractItemView::PositionAtCenter);
    m_pieces.tools->ShowDetails(selection.details);
    if (m_presenter.Closing()) return;
    if (m_tree->isVisible()) m_tree->setFocus();
    RefreshCounts();
    m_pieces.nodeCommands->UpdateNodeCommands();
  }
  // The highlight is sent even when the node has no row in the model.
  m_pieces.tools->SendHighlight(selection.highlight);
}

// GoTo selects the node at the reported byte only when the presenter takes the report. Split and
// BitRange apply to the focused node, and only while the input data window exists. BytesPerRow and
// SetRange are ignored.
void TDecoderResult_Form::HexGridNotify(HexGridCode code, int64_t value) {
  switch (code) {
    case HexGridCode::GoTo:
      if (m_presenter.TakesGridReport(value)) NodeAtPosition(value);
      return;
    case HexGridCode::Split:
      if (m_pieces.tools->InputDataForm())
        m_pieces.tools->InputDataForm()->Grid()->SetSplit(m_presenter.SplitFor(m_presenter.FocusedNode()));
      return;
    case HexGridCode::BitRange:
      if (m_pieces.tools->InputDataForm()) {
        // With no bit range for the node, the grid keeps the one it has.
        if (const auto bits = m_presenter.BitRangeFor(m_presenter.FocusedNode()))
          m_pieces.tools->InputDataForm()->Grid()->SetBitRange(bits->firstBit, bits->bitCount);
      }
      return;
    case HexGridCode::BytesPerRow:
    case HexGridCode::SetRange:
      return;
  }
}

}  // namespace ui
