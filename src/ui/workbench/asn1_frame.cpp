/*
 * Builds the ASN.1 input frame's widgets and connects each toolbar button, the Decode button, the
 * memo and the tab change to a handler. Most handlers follow one order: they tell m_presenter what
 * happened, call ShowState so the toolbar, the Decode button and the visible data view match the
 * presenter, and only then touch the hex grid or a memo. Decoding takes the memo's Latin-1 text,
 * or a file's bytes, through the BER decoder to a result document written under the host's temp
 * folder. Its path is stored in the shared settings before the host opens a result window.
 */
#include "ui/workbench/asn1_frame.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <filesystem>
#include <fstream>
#include <optional>

#include "ber/ber_decoder.h"
#include "ber/hex_text.h"
#include "platform/folders.h"
#include "platform/tick_count.h"
#include "ui/controls/fonts.h"
#include "ui/controls/memo_wrap.h"
#include "ui/hexview/hex_grid_frame.h"
#include "ui/services/shell_context.h"
#include "ui/workbench/asn1_toolbar.h"
#include "ui/workbench/asn1_value_page.h"
#include "ui/workbench/button_frame.h"
#include "ui/workbench/page_tab_bar.h"
#include "ui/workbench/result_file_writer.h"
#include "viewlogic/workbench/ber_file.h"
#include "viewlogic/workbench/data_text.h"

namespace ui {

namespace {

constexpr int kMinimumHeight = 280;
// Subtracted from the frame's width in resizeEvent to give the value page's panel width; for
// example, a 600-pixel-wide frame gives 575-pixel panels.
constexpr int kPanelInset = 25;

// Each byte becomes one UTF-16 unit, so byte strings from the presenter and the decoder can go
// through the memo and back unchanged.
QString FromLatin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Characters outside Latin-1 come back as '?', so the presenter and the decoder only ever see
// single-byte text.
std::string ToLatin1(const QString& text) {
  return text.toLatin1().toStdString();
}

// Hex text usually starts with a digit, so the scan ends early instead of copying the
// whole text on every keystroke.
bool HoldsHexDigit(const QTextDocument& document) {
  // characterCount includes the document's closing paragraph separator, which is never a hex
  // digit, so counting it cannot produce a false match.
  const int end = document.characterCount();
  for (int i = 0; i < end; ++i) {
    const char16_t c = document.characterAt(i).unicode();
    // Code units at or above 0x80 are skipped rather than narrowed to char, because narrowing
    // could turn one of them into the same byte as a hex digit.
    if (c < 0x80 && ber::IsHexDigit(static_cast<char>(c))) return true;
  }
  return false;
}

}  // namespace

// The memo and the grid are children of m_dataPage; m_dataPage and m_valuePage get their parent
// when addTab reparents them into m_pages.
TASN1_Frame::TASN1_Frame(Asn1FrameHost& host, QWidget* parent)
    : QWidget(parent),
      m_host(host),
      m_toolbar(new Asn1Toolbar(this)),
      m_pages(new Asn1PageControl(this)),
      m_dataPage(new QWidget),
      m_dataMemo(new QPlainTextEdit(m_dataPage)),
      m_hexGrid(new THexGrid_Frame(m_dataPage)),
      m_valuePage(new Asn1ValuePage),
      m_buttons(new TButton_Frame(host.Shell(), this)) {
  setObjectName("TASN1_Frame");
  setMinimumHeight(kMinimumHeight);

  m_dataMemo->setObjectName("Data_Memo");
  m_dataMemo->setFont(FixedFont(10));
  m_dataMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_dataMemo->setWordWrapMode(MemoWrapMode());
  m_hexGrid->setObjectName("HexGrid_Frame");
  // Only one of memo and grid shows at a time; ShowState picks which one from the presenter's
  // view.
  auto* stack = new QStackedLayout(m_dataPage);
  stack->setStackingMode(QStackedLayout::StackOne);
  stack->addWidget(m_dataMemo);
  stack->addWidget(m_hexGrid);

  // The tab order must match the Page enum, because PageChanged and DecodeCommand compare tab
  // indices with DataStreamPage and ValuePage.
  m_pages->addTab(m_dataPage, "ASN.1 Data Stream");
  m_pages->addTab(m_valuePage, "ASN.1 Value");
  m_pages->setDocumentMode(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_toolbar);
  layout->addWidget(m_pages, 1);
  layout->addWidget(m_buttons);

  connect(m_toolbar->Text_TB, &QToolButton::clicked, this, &TASN1_Frame::TextModeCommand);
  connect(m_toolbar->Grid_TB, &QToolButton::clicked, this, &TASN1_Frame::GridModeCommand);
  connect(m_toolbar->Dec_TB, &QToolButton::clicked, this, &TASN1_Frame::DecimalCommand);
  connect(m_toolbar->Hex_TB, &QToolButton::clicked, this, &TASN1_Frame::HexCommand);
  connect(m_toolbar->Ascii_TB, &QToolButton::clicked, this, &TASN1_Frame::AsciiCommand);
  connect(m_toolbar->Format_TB, &QToolButton::clicked, this, &TASN1_Frame::FormatCommand);
  connect(m_toolbar->pmiPaste, &QToolButton::clicked, this, &TASN1_Frame::PasteCommand);
  connect(m_toolbar->Clear_TB, &QToolButton::clicked, this, &TASN1_Frame::ClearCommand);
  connect(m_toolbar->OpenResult_TB, &QToolButton::clicked, this, &TASN1_Frame::OpenResultCommand);
  connect(m_toolbar->OpenBer_TB, &QToolButton::clicked, this, &TASN1_Frame::OpenBerFileCommand);
  connect(m_toolbar->Setting_TB, &QToolButton::clicked, this, &TASN1_Frame::SettingsCommand);
  // Help, About and Exit go straight to the host and never pass through the presenter.
  connect(m_toolbar->Help_TB, &QToolButton::clicked, this, [this] { m_host.HelpIndexCommand(); });
  connect(m_toolbar->About_TB, &QToolButton::clicked, this, [this] { m_host.AboutCommand(); });
  connect(m_toolbar->Exit_TB, &QToolButton::clicked, this, [this] { m_host.ExitCommand(); });
  connect(m_buttons->Decode_BitBtn(), &QPushButton::clicked, this, &TASN1_Frame::DecodeCommand);
  // textChanged also fires on setPlainText and clear, so PasteCommand, FormatCommand and
  // ClearCommand reach the presenter a second time through DataChanged.
  connect(m_dataMemo, &QPlainTextEdit::textChanged, this, &TASN1_Frame::DataChanged);
  connect(m_pages, &QTabWidget::currentChanged, this, &TASN1_Frame::PageChanged);
}

bool TASN1_Frame::IsGridMode() const {
  return m_presenter.View() == viewlogic::InputView::Grid;
}

void TASN1_Frame::ShowState() {
  const viewlogic::InputButtons& b = m_presenter.Buttons();
  m_toolbar->Text_TB->setChecked(b.textModeDown);
  m_toolbar->Text_TB->setEnabled(b.textModeEnabled);
  m_toolbar->Grid_TB->setChecked(b.gridModeDown);
  m_toolbar->Grid_TB->setEnabled(b.gridModeEnabled);
  m_toolbar->Dec_TB->setChecked(b.decimalDown);
  m_toolbar->Hex_TB->setChecked(b.hexDown);
  m_toolbar->Ascii_TB->setChecked(b.asciiDown);
  // The three grid buttons share one enabled flag, but each one keeps its own checked state.
  for (QToolButton* button : {m_toolbar->Dec_TB, m_toolbar->Hex_TB, m_toolbar->Ascii_TB})
    button->setEnabled(b.gridButtonsEnabled);
  m_toolbar->Format_TB->setEnabled(b.formatEnabled);
  m_buttons->Decode_BitBtn()->setEnabled(b.decodeEnabled);

  const bool grid = m_presenter.View() == viewlogic::InputView::Grid;
  auto* stack = static_cast<QStackedLayout*>(m_dataPage->layout());
  if (grid) {
    m_dataMemo->hide();
    stack->setCurrentWidget(m_hexGrid);
    m_hexGrid->show();
  } else {
    m_hexGrid->hide();
    m_dataMemo->show();
    stack->setCurrentWidget(m_dataMemo);
  }
}

// The grid gets the presenter's reading of the memo text as it is at this moment. It is then set
// to show without owner notifications, highlight, range selection or its own toolbar.
void TASN1_Frame::ShowGrid() {
  m_hexGrid->SetData(m_presenter.GridData(ToLatin1(m_dataMemo->toPlainText())));
  m_hexGrid->SetNotifyOwner(false);
  m_hexGrid->SetHighlight(false);
  m_hexGrid->SetRangeSelect(false);
  m_hexGrid->SetToolbarVisible(false);
  m_hexGrid->ShowGrid();
}

// Any textChanged raised by clearing the memo reaches the presenter before Initialise resets it,
// so the state ShowState shows is the fresh one.
void TASN1_Frame::Initialise() {
  m_toolbar->Setting_TB->setVisible(true);
  m_toolbar->OpenResult_TB->setVisible(true);
  m_pages->setCurrentIndex(DataStreamPage);
  // LayoutButtons also disables Decode; ShowState below sets it again from the presenter.
  m_buttons->LayoutButtons();
  m_dataMemo->clear();
  m_valuePage->Input_Edit()->clear();
  m_valuePage->Output_Memo()->clear();
  m_valuePage->SelectConverter(viewlogic::ValueConverter::Boolean);
  m_presenter.Initialise();
  ShowState();
  m_hexGrid->DecimalCommand();
}

// The presenter gets only two facts about the text, not the text itself: whether it is empty and
// whether it holds a hex digit. For example, "zz 1" gives (false, true).
void TASN1_Frame::DataChanged() {
  m_presenter.TextChanged(m_dataMemo->document()->isEmpty(), HoldsHexDigit(*m_dataMemo->document()));
  ShowState();
}

void TASN1_Frame::TextModeCommand() {
  m_presenter.PressTextMode();
  ShowState();
}

// The presenter returns whether the grid should be loaded. ShowState first makes the grid the
// visible view, then ShowGrid fills it.
void TASN1_Frame::GridModeCommand() {
  const bool show = m_presenter.PressGridMode();
  ShowState();
  if (show) ShowGrid();
}

// Unlike in the direct frame, the grid is told even while the memo is the visible view.
void TASN1_Frame::DecimalCommand() {
  m_presenter.PressDecimalRows();
  ShowState();
  m_hexGrid->DecimalCommand();
}

void TASN1_Frame::HexCommand() {
  m_presenter.PressHexRows();
  ShowState();
  m_hexGrid->HexCommand();
}

void TASN1_Frame::AsciiCommand() {
  m_presenter.PressAscii();
  ShowState();
  // The grid is given the presenter's new ASCII state before AsciiCommand runs, so both agree on
  // it.
  m_hexGrid->SetAsciiDown(m_presenter.Buttons().asciiDown);
  m_hexGrid->AsciiCommand();
}

// There is no ShowState call here, because setPlainText emits textChanged and DataChanged then
// updates the presenter and the buttons. When the presenter returns nothing, the memo is left as
// it is.
void TASN1_Frame::FormatCommand() {
  const std::optional<std::string> formatted = m_presenter.Format(ToLatin1(m_dataMemo->toPlainText()));
  if (formatted) m_dataMemo->setPlainText(FromLatin1(*formatted));
}

void TASN1_Frame::PasteCommand() {
  // The clipboard is read before the presenter decides where the text goes. True replaces the data
  // memo's text; false fills the value page's input.
  const QString text = QApplication::clipboard()->text();
  const bool toData = m_presenter.Paste();
  ShowState();
  if (!toData) {
    m_valuePage->Input_Edit()->setPlainText(text);
    return;
  }
  m_dataMemo->setPlainText(text);
}

void TASN1_Frame::ClearCommand() {
  // The presenter says which page to clear. Clearing the data memo also reaches DataChanged
  // through textChanged before ShowState runs here.
  const bool data = m_presenter.Clear();
  if (!data) {
    m_valuePage->Input_Edit()->clear();
    ShowState();
    return;
  }
  m_dataMemo->clear();
  ShowState();
}

void TASN1_Frame::PageChanged(int index) {
  // The presenter is told only whether the data-stream page is now current; the tab bar is then
  // scheduled for a repaint.
  m_presenter.PageChanged(index == DataStreamPage);
  ShowState();
  m_pages->tabBar()->update();
}

void TASN1_Frame::DecodeCommand() {
  // The value page runs its own converter; only the data-stream page goes through the BER decoder.
  if (m_pages->currentIndex() == ValuePage) {
    m_valuePage->Decode();
    return;
  }
  DecodeDataStream();
}

void TASN1_Frame::DecodeDataStream() {
  const std::string text = ToLatin1(m_dataMemo->toPlainText());
  // An empty memo does nothing, and text longer than settings.maxPDULength is refused before any
  // decoding starts.
  if (text.empty()) return;
  platform::ShellSettings& settings = m_host.Settings();
  if (viewlogic::IsPduTooLong(text, settings.maxPDULength)) {
    m_host.Shell().ShowError(this, "ASN.1 PDU too long !");
    return;
  }
  const uint32_t start = platform::TickCount();
  const std::optional<std::string> document = ber::DecodeBer(text);
  if (!document) {
    m_host.Shell().ShowError(this, "ASN.1 Decoder Error");
    return;
  }
  // The unsigned subtraction gives the right elapsed ticks even if the counter wraps between the
  // two reads, as long as less than one full period passes. The time is stored only after a
  // successful decode.
  settings.lastDecodeTime = static_cast<int32_t>(platform::TickCount() - start);
  // The name is TempDir(), which ends in "/", followed by a second tick reading and ".XML".
  const std::string path = m_host.TempDir() + std::to_string(platform::TickCount()) + ".XML";
  const std::optional<std::string> failure = WriteResultFile(path, *document);
  if (failure) {
    m_host.Shell().ShowGeneralError(this, QString::fromStdString(*failure));  // it names the path, in UTF-8
    return;
  }
  // resultFilePath is set only after the file is written, because opening a ResultFile window
  // needs the path to name an existing file.
  settings.resultFilePath = path;
  m_host.OpenResultWindow(ResultWindowKind::ResultFile);
}

void TASN1_Frame::OpenResultCommand() {
  const std::optional<QString> chosen =
      m_host.Shell().FileDialogs().OpenFile(this, "Open Result", QString::fromStdString(m_host.DecoderResultDir()), {});
  // Cancelling the dialog leaves the settings untouched.
  if (!chosen) return;
  platform::ShellSettings& settings = m_host.Settings();
  // toStdString gives UTF-8, so the settings hold the path in UTF-8.
  settings.resultFilePath = chosen->toStdString();
  // currentMode is OpenResult only while OpenResultWindow runs, and is Asn1 again afterwards.
  settings.currentMode = platform::InputMode::OpenResult;
  m_host.OpenResultWindow(ResultWindowKind::ResultFile);
  settings.currentMode = platform::InputMode::Asn1;
}

void TASN1_Frame::OpenBerFileCommand() {
  const std::optional<QString> chosen = m_host.Shell().FileDialogs().OpenFile(
      this, "Open BER File", QString::fromStdString(platform::HomeFolder()), viewlogic::kBerFileFilter);
  // An empty path is treated like a cancel. OpenFile reports its own errors, so its result is not
  // needed here.
  if (chosen && !chosen->isEmpty()) OpenFile(*chosen);
}

bool TASN1_Frame::OpenFile(const QString& path) {
  const std::filesystem::path file = path.toStdString();
  std::ifstream in(file, std::ios::binary);
  std::error_code ec;
  // A directory is checked apart from the stream. The error_code overload of is_directory does not
  // throw, and it gives false on failure.
  if (!in || std::filesystem::is_directory(file, ec)) {
    m_host.Shell().ShowError(this, QStringLiteral("File could not be opened: %1").arg(path));
    return false;
  }
  // A result document is told by its start and read by the result window: only
  // BER data is read whole here.
  std::string bytes;
  // Only the first kResultHeadBytes are read, which is enough to tell a result document by its
  // start; a failed read skips that test.
  bool read = viewlogic::ReadMoreBytes(in, viewlogic::kResultHeadBytes, bytes);
  platform::ShellSettings& settings = m_host.Settings();
  if (read && viewlogic::IsResultDocumentText(bytes)) {
    settings.resultFilePath = file.string();
    settings.currentMode = platform::InputMode::OpenResult;
    m_host.OpenResultWindow(ResultWindowKind::ResultFile);
    settings.currentMode = platform::InputMode::Asn1;
    return true;
  }
  // The error_code overload of file_size does not throw; when it fails, ReadRestBytes is given 0
  // as the size.
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // A failed head read stays a failure without reading further.
  read = read && viewlogic::ReadRestBytes(in, ec ? 0 : size, bytes);
  if (!read) {
    m_host.Shell().ShowError(this, QStringLiteral("File could not be read: %1").arg(path));
    return false;
  }

  // A file is the user's explicit choice: "Max. PDU size" limits typed text only.
  viewlogic::BerFileDecode decoded;
  const uint32_t start = platform::TickCount();
  // bytes and decoded are captured by reference and outlive the call as locals. A false result
  // means the program is closing, so no message is shown.
  if (!m_host.RunWithProgress([&] { decoded = viewlogic::DecodeBerFile(bytes); })) return false;
  if (!decoded.document) {
    m_host.Shell().ShowError(
        this, QStringLiteral("%1: %2").arg(file.filename().c_str(), QString::fromStdString(decoded.error)));
    return false;
  }
  settings.lastDecodeTime = static_cast<int32_t>(platform::TickCount() - start);
  const std::string resultPath = m_host.TempDir() + std::to_string(platform::TickCount()) + ".XML";
  if (const std::optional<std::string> failure = WriteResultFile(resultPath, *decoded.document)) {
    m_host.Shell().ShowGeneralError(this, QString::fromStdString(*failure));
    return false;
  }
  settings.resultFilePath = resultPath;
  // Unlike DecodeDataStream, this passes the result path and the input's hex digits straight to
  // the host, which links the input to the tree.
  m_host.OpenDecodedResult(resultPath, decoded.inputHex);
  return true;
}

void TASN1_Frame::SettingsCommand() {
  // Settings are written only when the dialog is confirmed with OK.
  if (!m_host.ShowSettingsDialog()) return;
  if (!m_host.WriteSettings()) m_host.Shell().ShowError(this, "Ini-File could not be written !");
}

void TASN1_Frame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The panel width follows the frame's width, not the value page's own width.
  m_valuePage->SetPanelWidth(width() - kPanelInset);
}

}  // namespace ui
