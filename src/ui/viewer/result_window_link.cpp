// The link between the tree and the input bytes: a node that becomes current shows its
// details and its bytes, a clicked byte selects the node that holds it.
#include <QItemSelectionModel>
#include <QToolButton>
#include <QTreeView>

#include "names/node_names.h"
#include "names/oid_names.h"
#include "result/document_texts.h"
#include "result/node_accessors.h"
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

namespace {

// Keeps the tree's selection handling from highlighting while a grid click selects.
class GridClickScope {
 public:
  explicit GridClickScope(viewlogic::ResultWindowPresenter& presenter) : m_presenter(presenter) {
    m_presenter.SetApplyingGridClick(true);
  }
  ~GridClickScope() { m_presenter.SetApplyingGridClick(false); }
  GridClickScope(const GridClickScope&) = delete;
  GridClickScope& operator=(const GridClickScope&) = delete;

 private:
  viewlogic::ResultWindowPresenter& m_presenter;
};

}  // namespace

void TDecoderResult_Form::ShowValue(NodeId node) {
  if (!m_valueForm || !Document() || node == kNoNode) return;
  const pugi::xml_node element = Document()->Node(node).element;
  const std::string_view value = result::ValueText(element);
  const viewlogic::ValueMode mode = m_presenter.Tools().CurrentValueMode();
  std::string text = viewlogic::ValueDisplayText(value, mode);
  // A string that is valid UTF-8 reads as its characters, not one character per byte.
  if (mode == viewlogic::ValueMode::Text)
    if (std::optional<std::string> readable = names::ElementReadableText(element)) text = std::move(*readable);
  if (const std::optional<names::OidName> name = names::ElementOidName(element)) {
    text += '\n';
    text += names::OidNameLine(*name);
  }
  m_valueForm->SetText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TDecoderResult_Form::ShowAddInfo(NodeId node) {
  if (!m_addInfoForm || !Document() || node == kNoNode) return;
  const auto mode = m_presenter.Tools().CurrentAddInfoView() == viewlogic::AddInfoView::Information
                        ? result::AddInfoMode::Information
                        : result::AddInfoMode::Description;
  const std::string text = result::AddInfoText(*Document(), node, mode);
  m_addInfoForm->SetText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TDecoderResult_Form::ShowNodeDetails(NodeId node) {
  if (m_presenter.Closing()) return;
  const Frame frame(*this);
  if (m_addInfoForm) m_addInfoForm->SetText({});
  if (node == kNoNode) return;
  ShowAddInfo(node);
  ShowValue(node);
  SendHighlight(m_presenter.HighlightFor(node));
  if (m_presenter.Closing()) return;
  if (m_presenter.Display().inputFront && m_inputForm && m_inputForm->isVisible() && m_inputForm->isFloating())
    m_inputForm->raise();
  RefreshCounts();
}

void TDecoderResult_Form::SendHighlight(const std::optional<result::Highlight>& highlight) {
  if (!m_inputForm || !Button(ResultCommand::InputData)->isChecked()) return;
  const QPointer<TInputData_Form> input(m_inputForm);
  const viewlogic::GridHighlight requests = viewlogic::GridHighlightFor(highlight);
  input->Grid()->GoTo(requests.goTo.byteIndex, requests.goTo.move);
  // GoTo asks for the split and lets events run: the window may have gone.
  if (!input || m_presenter.Closing()) return;
  input->Grid()->SetRange(requests.range);
}

void TDecoderResult_Form::ShowInputData() {
  if (m_presenter.Closing() || !m_model) return;
  const Frame frame(*this);
  if (m_presenter.CurrentNode() == kNoNode && m_presenter.MessageCount() > 0) {
    const GridClickScope quiet(m_presenter);
    FocusNode(0);
    m_presenter.SelectNode(0);
    ShowAddInfo(0);
    ShowValue(0);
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
  PumpEvents();
  if (m_presenter.Closing()) return;
  const NodeId current = m_presenter.CurrentNode();
  if (current == kNoNode) return;
  ShowNodeDetails(current);
  if (m_presenter.Closing()) return;
  const GridClickScope quiet(m_presenter);
  FocusNode(current);
}

std::string TDecoderResult_Form::InputHex() const {
  return m_inputForm ? m_inputForm->Grid()->Data() : std::string();
}

void TDecoderResult_Form::NodeAtPosition(int64_t position) {
  if (m_presenter.Closing() || !m_model) return;
  const Frame frame(*this);
  const result::PositionLookup lookup = m_presenter.LookUpPosition(position);
  if (lookup.status != result::LoadStatus::Ok) {
    MessageBuildFailed();
    return;
  }
  if (!lookup.found) return;
  // Building the first message added rows the model has not shown yet.
  m_model->BuildMessage(0);
  ApplyNodeAtPosition(lookup);
  if (m_presenter.Closing()) return;
  SendHighlight(lookup.highlight);
}

void TDecoderResult_Form::ApplyNodeAtPosition(const result::PositionLookup& lookup) {
  const GridClickScope quiet(m_presenter);
  const QModelIndex before = m_model->IndexFromNode(lookup.expand);
  if (before.isValid() && !m_tree->isExpanded(before)) m_tree->expand(before);
  const QModelIndex index = m_model->IndexFromNode(lookup.node);
  if (!index.isValid()) return;
  FocusNode(lookup.node);
  if (m_presenter.Closing()) return;
  // Centred only when the row was out of view: a visible row stays where it is.
  const QRect row = m_tree->visualRect(index);
  const bool inView = row.isValid() && m_tree->viewport()->rect().contains(row);
  m_tree->scrollTo(index, inView ? QAbstractItemView::EnsureVisible : QAbstractItemView::PositionAtCenter);
  ShowAddInfo(lookup.node);
  ShowValue(lookup.node);
  if (lookup.deselect) {
    m_tree->selectionModel()->clear();
    m_tree->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    m_model->SetFocusedNode(kNoNode);
    m_model->SetSelectedNode(kNoNode);
  }
  RefreshCounts();
}

void TDecoderResult_Form::HexGridNotify(HexGridCode code, int64_t value) {
  if (m_presenter.Closing()) return;
  switch (code) {
    case HexGridCode::GoTo:
      if (m_presenter.TakesGridReport()) NodeAtPosition(value);
      return;
    case HexGridCode::Split:
      if (m_inputForm) m_inputForm->Grid()->SetSplit(m_presenter.SplitFor(FocusedNode()));
      return;
    case HexGridCode::BitRange:
      if (m_inputForm) {
        if (const auto bits = m_presenter.BitRangeFor(FocusedNode()))
          m_inputForm->Grid()->SetBitRange(bits->firstBit, bits->bitCount);
      }
      return;
    case HexGridCode::BytesPerRow:
    case HexGridCode::SetRange:
      return;
  }
}

}  // namespace ui
