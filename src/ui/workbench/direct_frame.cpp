/*
 * Builds the direct input frame from a main-data group, a message group holding a combo box of the
 * presenter's message table, a data group with its own toolbar over a memo/hex-grid stack, and the
 * shared button strip. Here the presenter owns the editor text. Handlers pass it actions, then
 * ShowState copies back the text (only when its version changed), the enabled and checked states,
 * and the current view. The message combo is placed by hand, from an event filter on its group's
 * resize and show events.
 */
#include "ui/workbench/direct_frame.h"

#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/controls/fonts.h"
#include "ui/controls/memo_wrap.h"
#include "ui/controls/tool_button.h"
#include "ui/hexview/hex_grid_frame.h"
#include "ui/services/shell_context.h"
#include "ui/workbench/button_frame.h"
#include "ui/workbench/main_data_group.h"

namespace ui {

namespace {

constexpr int kButtonWidth = 23;
constexpr int kButtonHeight = 22;
constexpr int kGap = 4;
constexpr int kMessageLeft = 10;
constexpr int kMessageSpace = 6;  // above and below the message list inside its group

QString FromLatin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToLatin1(const QString& text) {
  return text.toLatin1().toStdString();
}

QFrame* Separator(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setFixedSize(2, kButtonHeight);
  return line;
}

}  // namespace

TDirect_Frame::TDirect_Frame(DirectFrameHost& host, QWidget* parent) : QWidget(parent), m_host(host) {
  setObjectName("TDirect_Frame");
  setMinimumWidth(kMinimumWidth);
  // m_buttons and the Build functions must set their members before ShowState runs, because it
  // reads all of them, including the Decode button.
  m_buttons = new TButton_Frame(host.Shell(), this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 0);
  layout->setSpacing(4);
  layout->addWidget(BuildMainData());
  layout->addWidget(BuildMessage());
  layout->addWidget(BuildData(), 1);
  layout->addWidget(m_buttons);

  // The button bar's Help shows the main window's topic; Decode does nothing here.
  m_buttons->LayoutButtons();
  ShowState();
}

// Nothing in this program fills the values; the captions show what a message type has.
QWidget* TDirect_Frame::BuildMainData() {
  m_mainData = MakeMainDataGroup(this);
  m_mainData->setObjectName("MainData_GB");
  return m_mainData;
}

// findChild searches all descendants of the group for the caption plus "_Value", and gives null
// when no label has that name.
QLabel* TDirect_Frame::MainDataValue(const QString& caption) const {
  return m_mainData->findChild<QLabel*>(caption + "_Value");
}

QWidget* TDirect_Frame::BuildMessage() {
  m_messageGroup = new QGroupBox("Message", this);
  m_messageGroup->setObjectName("Message_GB");
  m_messageCombo = new QComboBox(m_messageGroup);
  m_messageCombo->setObjectName("Message_CB");
  m_messageCombo->setEditable(false);
  // Combo index i stands for message table entry i; MessageChosen passes that index to the
  // presenter.
  for (const viewlogic::DirectMessageEntry& entry : m_presenter.MessageTable()) {
    m_messageCombo->addItem(QString::fromStdString(entry.first));
  }
  // Polishing applies the style first, so contentsMargins returns the margins the group will draw
  // with before its height is fixed: the margins, the combo's natural height and kMessageSpace
  // above and below.
  m_messageGroup->ensurePolished();
  const QMargins margins = m_messageGroup->contentsMargins();
  m_messageGroup->setFixedHeight(margins.top() + margins.bottom() + m_messageCombo->sizeHint().height() +
                                 2 * kMessageSpace);
  m_messageGroup->installEventFilter(this);
  // activated fires only on a user's choice, not on programmatic index changes.
  connect(m_messageCombo, &QComboBox::activated, this, &TDirect_Frame::MessageChosen);
  return m_messageGroup;
}

QWidget* TDirect_Frame::BuildData() {
  m_dataGroup = new QGroupBox("Data", this);
  m_dataGroup->setObjectName("Data_GB");

  auto* toolbar = new QWidget(m_dataGroup);
  toolbar->setObjectName("ToolBar");
  auto* tools = new QHBoxLayout(toolbar);
  tools->setContentsMargins(0, 0, 0, 0);
  tools->setSpacing(kGap);
  auto add = [&](const char* name, const char* hint, ToolIconId icon, bool checkable) {
    QToolButton* button = MakeToolButton(toolbar, name, hint, icon, checkable);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(kButtonWidth, kButtonHeight);
    tools->addWidget(button);
    return button;
  };
  Text_TB = add("Text_TB", "Text Mode", ToolIconId::TextMode, true);
  Format_TB = add("Format_TB", "Create/Format Hex String", ToolIconId::Format, false);
  tools->addWidget(Separator(toolbar));
  Grid_TB = add("Grid_TB", "Grid Mode", ToolIconId::GridMode, true);
  Dec_TB = add("Dec_TB", "Decimal Rows", ToolIconId::Decimal, true);
  Hex_TB = add("Hex_TB", "Hexadecimal Rows", ToolIconId::Hex, true);
  Ascii_TB = add("Ascii_TB", "ASCII Column", ToolIconId::Ascii, true);
  tools->addWidget(Separator(toolbar));
  Paste_TB = add("Paste_TB", "Paste from Clipboard", ToolIconId::Paste, false);
  Clear_TB = add("Clear_TB", "Clear", ToolIconId::Clear, false);
  // The stretch keeps the buttons packed at the left.
  tools->addStretch(1);

  // The memo and the grid have no parent yet; the stack reparents them to place when they are
  // added.
  m_dataMemo = new QPlainTextEdit;
  m_dataMemo->setObjectName("Data_Memo");
  m_dataMemo->setFont(FixedFont(10));
  m_dataMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_dataMemo->setWordWrapMode(MemoWrapMode());
  m_hexGrid = new THexGrid_Frame;
  m_hexGrid->setObjectName("HexGrid_Frame");
  auto* place = new QWidget(m_dataGroup);
  m_dataStack = new QStackedLayout(place);
  m_dataStack->setStackingMode(QStackedLayout::StackOne);
  m_dataStack->addWidget(m_dataMemo);
  m_dataStack->addWidget(m_hexGrid);

  auto* layout = new QVBoxLayout(m_dataGroup);
  layout->setSpacing(kGap);
  layout->addWidget(toolbar);
  layout->addWidget(place, 1);

  connect(Text_TB, &QToolButton::clicked, this, &TDirect_Frame::TextModeCommand);
  connect(Format_TB, &QToolButton::clicked, this, &TDirect_Frame::FormatCommand);
  connect(Grid_TB, &QToolButton::clicked, this, &TDirect_Frame::GridModeCommand);
  connect(Dec_TB, &QToolButton::clicked, this, &TDirect_Frame::DecimalCommand);
  connect(Hex_TB, &QToolButton::clicked, this, &TDirect_Frame::HexCommand);
  connect(Ascii_TB, &QToolButton::clicked, this, &TDirect_Frame::AsciiCommand);
  connect(Paste_TB, &QToolButton::clicked, this, &TDirect_Frame::PasteCommand);
  connect(Clear_TB, &QToolButton::clicked, this, &TDirect_Frame::ClearCommand);
  connect(m_dataMemo, &QPlainTextEdit::textChanged, this, &TDirect_Frame::EditorChanged);
  return m_dataGroup;
}

void TDirect_Frame::ShowState() {
  // The memo is rewritten only when the presenter's text version differs from the last one shown,
  // so ordinary typing is not overwritten. The blocker keeps this setPlainText from coming back
  // through EditorChanged.
  if (m_presenter.EditorTextVersion() != m_shownEditorVersion) {
    const QSignalBlocker quiet(m_dataMemo);  // the presenter knows the text already
    m_dataMemo->setPlainText(FromLatin1(m_presenter.EditorText()));
    m_shownEditorVersion = m_presenter.EditorTextVersion();
  }
  m_dataMemo->setEnabled(m_presenter.EditorEnabled());

  const viewlogic::DirectButtons& b = m_presenter.Buttons();
  Text_TB->setChecked(b.textModeDown);
  Grid_TB->setChecked(b.gridModeDown);
  Grid_TB->setEnabled(b.gridModeEnabled);
  Dec_TB->setChecked(b.decimalDown);
  Hex_TB->setChecked(b.hexDown);
  Ascii_TB->setChecked(b.asciiDown);
  for (QToolButton* button : {Dec_TB, Hex_TB, Ascii_TB}) button->setEnabled(b.gridButtonsEnabled);
  Format_TB->setEnabled(b.formatEnabled);
  m_buttons->Decode_BitBtn()->setEnabled(b.decodeEnabled);

  const bool grid = m_presenter.View() == viewlogic::DirectView::Grid;
  m_dataStack->setCurrentWidget(grid ? static_cast<QWidget*>(m_hexGrid) : m_dataMemo);
}

// A stand-alone view: no owner, no highlighted range, no copy button, no own toolbar.
void TDirect_Frame::ShowGrid() {
  m_hexGrid->SetOwner(nullptr);
  m_hexGrid->SetNotifyOwner(false);
  m_hexGrid->SetHighlight(false);
  m_hexGrid->SetRangeSelect(false);
  m_hexGrid->SetToolbarVisible(false);
  m_hexGrid->SetShowCharacters(m_presenter.Buttons().asciiDown);
  // Hex rows show 16 bytes per row; decimal rows show 10.
  m_hexGrid->SetBytesPerRow(m_presenter.Buttons().hexDown ? 16 : 10);
  // The grid data comes from the presenter's own text, not from the memo.
  m_hexGrid->SetData(m_presenter.GridData());
  m_hexGrid->ShowGrid();
}

void TDirect_Frame::EditorChanged() {
  // Every edit sends the whole memo text, as Latin-1, to the presenter.
  m_presenter.EditorTextChanged(ToLatin1(m_dataMemo->toPlainText()));
  ShowState();
}

void TDirect_Frame::MessageChosen(int index) {
  m_presenter.ChooseMessage(index);
  ShowState();
}

void TDirect_Frame::TextModeCommand() {
  m_presenter.PressTextMode();
  ShowState();
}

void TDirect_Frame::GridModeCommand() {
  const bool switched = m_presenter.PressGridMode();
  ShowState();
  if (switched) ShowGrid();
}

void TDirect_Frame::DecimalCommand() {
  m_presenter.PressDecimalRows();
  ShowState();
  // The grid is told only while it is the current view. Otherwise only the presenter changes, and
  // ShowGrid applies its bytes-per-row setting on the next switch to grid mode.
  if (m_presenter.View() == viewlogic::DirectView::Grid) m_hexGrid->DecimalCommand();
}

void TDirect_Frame::HexCommand() {
  m_presenter.PressHexRows();
  ShowState();
  if (m_presenter.View() == viewlogic::DirectView::Grid) m_hexGrid->HexCommand();
}

void TDirect_Frame::AsciiCommand() {
  m_presenter.PressAscii();
  ShowState();
  // Outside grid mode, the ASCII state is picked up later by ShowGrid through SetShowCharacters.
  if (m_presenter.View() != viewlogic::DirectView::Grid) return;
  m_hexGrid->SetAsciiDown(m_presenter.Buttons().asciiDown);
  m_hexGrid->AsciiCommand();
}

void TDirect_Frame::FormatCommand() {
  // The formatted text comes back as a new text version, which ShowState writes into the memo.
  m_presenter.Format();
  ShowState();
}

void TDirect_Frame::PasteCommand() {
  const QString text = QGuiApplication::clipboard()->text();
  // The presenter keeps the text and tries to write it to a file under TempDir. If the write
  // fails, the text stays in the frame and a warning names the path.
  const viewlogic::DirectPasteOutcome outcome = m_presenter.Paste(ToLatin1(text), m_host.TempDir());
  ShowState();
  if (!outcome.fileWritten) {
    m_host.Shell().ShowWarning(this,
                               QStringLiteral("The pasted text could not be written to %1; it is kept in the frame !")
                                   .arg(QString::fromStdString(outcome.filePath)));
  }
}

void TDirect_Frame::ClearCommand() {
  m_presenter.Clear();
  ShowState();
}

void TDirect_Frame::PlaceMessageList() {
  // The combo sits kMessageSpace below the top of the group's contents, at its natural height. Its
  // width is the group width less kMessageLeft and kMessageRightGap, clamped at 0.
  const int top = m_messageGroup->contentsRect().top() + kMessageSpace;
  const int width = std::max(0, m_messageGroup->width() - kMessageRightGap - kMessageLeft);
  m_messageCombo->setGeometry(kMessageLeft, top, width, m_messageCombo->sizeHint().height());
}

bool TDirect_Frame::eventFilter(QObject* watched, QEvent* event) {
  // Placement waits for the group's own resize or show, when its width and contents rect are
  // known; every event still goes on to the base filter.
  if (watched == m_messageGroup && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
    PlaceMessageList();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace ui
