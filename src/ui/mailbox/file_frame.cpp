/*
 * Builds the file-mode frame from a main-data group, a File group with a path panel and a "..."
 * button, a button frame, and a Result group holding a mailbox frame. The chosen input file is
 * kept in m_inputFile. SetInputFile stores it, shows it in the panel and asks FileModeState again
 * whether Decode may be enabled; the constructor makes the same check once. The File group has no
 * layout, so its resize events come back through eventFilter and PlaceFileRow places the panel and
 * the button by hand.
 */
#include "ui/mailbox/file_frame.h"

#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/controls/path_panel.h"
#include "ui/mailbox/mailbox_frame_host.h"
#include "ui/mailbox/pop3_frame.h"
#include "ui/services/shell_context.h"
#include "ui/workbench/button_frame.h"
#include "ui/workbench/main_data_group.h"
#include "viewlogic/mailbox/file_mode_state.h"

namespace ui {

namespace {
constexpr int kMargin = 10;
constexpr int kPanelTextWidth = 390;
constexpr int kRowTop = 20;
constexpr int kRowHeight = 21;
constexpr int kBrowseWidth = 25;
constexpr int kFileGroupHeight = 52;
}  // namespace

TFile_Frame::TFile_Frame(MailboxFrameHost& host, QWidget* parent) : QWidget(parent), m_shell(host.Shell()) {
  setObjectName("TFile_Frame");
  auto* layout = new QVBoxLayout(this);
  m_mainData = MakeMainDataGroup(this);
  layout->addWidget(m_mainData);

  m_fileGroup = new QGroupBox("File", this);
  m_fileGroup->setFixedHeight(kFileGroupHeight);
  // The filter sends each resize of the group to PlaceFileRow. Without it, the panel and the
  // button would keep the geometry they had at construction.
  m_fileGroup->installEventFilter(this);
  m_filePanel = new PathPanel(m_fileGroup, kPanelTextWidth);
  m_filePanel->setObjectName("FilePanel");
  m_filePanel->setAcceptDrops(true);  // dropped files reach the process's drop filter
  m_browse = new QPushButton("...", m_fileGroup);
  layout->addWidget(m_fileGroup);

  m_buttons = new TButton_Frame(host.Shell(), this);
  layout->addWidget(m_buttons);

  auto* result = new QGroupBox("Result", this);
  auto* resultLayout = new QVBoxLayout(result);
  m_mailbox = new TPop3_Frame(host, result);
  resultLayout->addWidget(m_mailbox);
  // Stretch 1 gives the Result group all spare height, so the mail list grows with the frame.
  layout->addWidget(result, 1);

  // Decode needs a pre-processor, which no release chooses: it stays without action.
  m_buttons->LayoutButtons();
  // Sets Decode's state for the still-empty input file. PlaceFileRow then sizes the row for the
  // group's width at this moment, and later resizes correct it.
  UpdateDecode();
  PlaceFileRow();
}

void TFile_Frame::WireFileChooser() {
  // The guard stops a second call from connecting clicked twice, which would open the dialog twice
  // per click.
  if (m_chooserWired) return;
  m_chooserWired = true;
  connect(m_browse, &QPushButton::clicked, this, &TFile_Frame::ChooseInputFile);
}

void TFile_Frame::ChooseInputFile() {
  // The dialog starts in the folder of the current input file; with no file yet, the start is an
  // empty string and the dialog service picks it.
  const QString start = m_inputFile.isEmpty() ? QString() : QFileInfo(m_inputFile).path();
  const std::optional<QString> chosen = m_shell.FileDialogs().OpenFile(this, "Open", start, "All (*)");
  // A cancelled dialog (no value) or an empty path leaves the input file and the Decode state
  // unchanged.
  if (chosen && !chosen->isEmpty()) SetInputFile(*chosen);
}

void TFile_Frame::SetInputFile(const QString& path) {
  m_inputFile = path;
  m_filePanel->SetPath(path);
  UpdateDecode();
}

void TFile_Frame::UpdateDecode() {
  // The state gets only the path text and an empty second member; whether the path names an
  // existing regular file is checked here and passed separately.
  const viewlogic::FileModeState state{m_inputFile.toStdString(), {}};
  m_buttons->Decode_BitBtn()->setEnabled(state.DecodeEnabled(QFileInfo(m_inputFile).isFile()));
}

bool TFile_Frame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_fileGroup && event->type() == QEvent::Resize) PlaceFileRow();
  return QWidget::eventFilter(watched, event);
}

void TFile_Frame::PlaceFileRow() {
  // The button sits kMargin from the right edge, and the panel fills the rest. With a 500 px
  // group, browseX = 500-10-25 = 465 and the panel is 465-20 = 445 wide at x 10. With a 40 px
  // group, browseX = 5, and std::max turns the panel width of -15 into 0.
  const int browseX = m_fileGroup->width() - kMargin - kBrowseWidth;
  m_browse->setGeometry(browseX, kRowTop, kBrowseWidth, kRowHeight);
  m_filePanel->setGeometry(kMargin, kRowTop, std::max(0, browseX - 2 * kMargin), kRowHeight);
}

}  // namespace ui
