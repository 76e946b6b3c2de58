// The link between the tree and the input bytes: a node that becomes current shows its
// details and its bytes, a clicked byte selects the node that holds it. The presenter
// decides and builds the texts; the window shows them.
#include <QItemSelectionModel>
#include <QToolButton>
#include <QTreeView>

#include "ui/hexview/hex_grid_frame.h"
#include "ui/services/event_pump.h"
#include "ui/viewer/input_data_form.h"
#include "ui/viewer/result_tree_model.h"
#include "ui/viewer/result_window.h"
#include "ui/viewer/result_window_scopes.h"
#include "ui/viewer/text_tool_window.h"

namespace ui {

using result::kNoNode;
using result::NodeId;
using viewlogic::HexGridCode;
using viewlogic::SelectionSource;

namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void TDecoderResult_Form::ShowDetails(const viewlogic::NodeDetails& details) {
  if (m_addInfoForm && details.addInfoText) m_addInfoForm->SetText(FromUtf8(*details.addInfoText));
  if (m_valueForm && details.valueText) m_valueForm->SetText(FromUtf8(*details.valueText));
  if (details.highlight) SendHighlight(*details.highlight);
  if (m_presenter.Display().inputFront && m_inputForm && m_inputForm->isVisible() && m_inputForm->isFloating())
    m_inputForm->raise();
}

void TDecoderResult_Form::SendHighlight(const viewlogic::GridHighlight& highlight) {
  if (!m_inputForm) return;
  const QPointer<TInputData_Form> input(m_inputForm);
  input->Grid()->GoTo(highlight.goTo.byteIndex, highlight.goTo.move);
  // GoTo asks for the split and lets events run: the window may have gone.
  if (!input || m_presenter.Closing()) return;
  input->Grid()->SetRange(highlight.range);
}

void TDecoderResult_Form::ShowInputData() {
  if (m_presenter.Closing() || !m_model) return;
  const Frame frame(*this);
  if (m_presenter.CurrentNode() == kNoNode && m_presenter.MessageCount() > 0) {
    // The window opens on the first node.
    FocusNode(0);
    SelectNode(SelectionSource::InputData, 0);
    if (m_presenter.Closing()) return;
  }
  const viewlogic::InputHexUpdate input = m_presenter.InputHexForWindow();
  QToolButton* button = Button(ResultCommand::InputData);
  if (input.hex->empty()) {
    button->setChecked(false);
    button->setEnabled(false);
    MenuEntry(ResultCommand::InputData)->setChecked(false);
    MenuEntry(ResultCommand::InputData)->setEnabled(false);
    return;
  }
  button->setEnabled(true);
  if (!m_inputForm) return;
  m_inputForm->setWindowTitle(QStringLiteral("Input Data - Decoder Result (%1)").arg(SlotIndex() + 1));
  m_inputForm->SetOwner(this);
  THexGrid_Frame* grid = m_inputForm->Grid();
  if (input.changed || grid->Data().empty()) grid->SetData(*input.hex);
  grid->SetBytesPerRow(m_presenter.Display().hexMode ? 16 : 10);
  grid->SetShowCharacters(m_presenter.Display().showAscii);
  grid->SetOwner(this);
  grid->SetNotifyOwner(true);
  grid->SetHighlight(true);
  grid->SetRangeSelect(true);
  // Every show lays the grid out anew with the options above.
  grid->ShowGrid();
  if (m_presenter.Closing() || !m_inputForm) return;
  ShowToolWindow(m_inputForm);
  if (!PumpEvents(Life())) return;
  const NodeId current = m_presenter.CurrentNode();
  if (current == kNoNode) return;
  ShowDetails(m_presenter.DetailsOf(current));
  if (m_presenter.Closing()) return;
  RefreshCounts();
  FocusNode(current);
}

std::string TDecoderResult_Form::InputHex() const {
  return m_inputForm ? m_inputForm->Grid()->Data() : std::string();
}

void TDecoderResult_Form::NodeAtPosition(int64_t position) {
  if (m_presenter.Closing() || !m_model) return;
  const Frame frame(*this);
  MessageBuilder builder(*this);
  const viewlogic::ByteSelection selection = m_presenter.SelectAtByte(position, &builder);
  if (m_presenter.Closing() || selection.status == result::LoadStatus::Cancelled) return;
  if (selection.status != result::LoadStatus::Ok) {
    MessageBuildFailed();
    return;
  }
  if (!selection.found) return;
  const QModelIndex before = m_model->IndexFromNode(selection.expand);
  if (before.isValid() && !m_tree->isExpanded(before)) m_tree->expand(before);
  const QModelIndex index = m_model->IndexFromNode(selection.node);
  if (index.isValid()) {
    if (selection.deselect) {
      m_tree->selectionModel()->clear();
      m_tree->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    } else {
      m_tree->setCurrentIndex(index);
    }
    // Centred only when the row was out of view: a visible row stays where it is.
    const QRect row = m_tree->visualRect(index);
    const bool inView = row.isValid() && m_tree->viewport()->rect().contains(row);
    m_tree->scrollTo(index, inView ? QAbstractItemView::EnsureVisible : QAbstractItemView::PositionAtCenter);
    ShowDetails(selection.details);
    if (m_presenter.Closing()) return;
    if (m_tree->isVisible()) m_tree->setFocus();
    RefreshCounts();
    UpdateNodeCommands();
  }
  SendHighlight(selection.highlight);
}

void TDecoderResult_Form::HexGridNotify(HexGridCode code, int64_t value) {
  switch (code) {
    case HexGridCode::GoTo:
      if (m_presenter.TakesGridReport(value)) NodeAtPosition(value);
      return;
    case HexGridCode::Split:
      if (m_inputForm) m_inputForm->Grid()->SetSplit(m_presenter.SplitFor(m_presenter.FocusedNode()));
      return;
    case HexGridCode::BitRange:
      if (m_inputForm) {
        if (const auto bits = m_presenter.BitRangeFor(m_presenter.FocusedNode()))
          m_inputForm->Grid()->SetBitRange(bits->firstBit, bits->bitCount);
      }
      return;
    case HexGridCode::BytesPerRow:
    case HexGridCode::SetRange:
      return;
  }
}

}  // namespace ui
