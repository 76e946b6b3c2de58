// Construction of the settings dialog's pages. Controls sit at fixed places inside
// their groups, so that a group cut short hides its lower rows.
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <limits>

#include "ui/app/dialogs/main_setting_form.h"
#include "ui/controls/dialog_buttons.h"
#include "ui/controls/path_panel.h"
#include "ui/controls/tool_icons.h"

namespace ui {

namespace {

// Height shared by every edit, path panel, spin box and "..." button row.
constexpr int kRowHeight = 21;
// A path panel is 10 pixels wider than the text it shows.
constexpr int kPanelWidth = PathPanel::kTextWidth + 10;
constexpr int kDotsWidth = 26;
constexpr int kSubTabWidth = 90;
constexpr int kSubTabHeight = 18;
// Path rows begin 18 pixels into their group and each lies 46 lower: the third would sit at 18 + 2
// * 46 = 110.
constexpr int kPathRowTop = 18;
constexpr int kPathRowStep = 46;
// Edits start at x 92, right of their captions at x 8, and are 118 wide.
constexpr int kEditLeft = 92;
constexpr int kEditWidth = 118;

// The height is fixed so the column layout cannot grow the group to fit its children; controls
// placed below it are clipped.
QGroupBox* Group(const QString& title, int height) {
  auto* group = new QGroupBox(title);
  group->setFixedHeight(height);
  return group;
}

// The trailing stretch keeps the fixed-height groups packed at the top of the page instead of
// spreading them out.
QWidget* StackedPage(std::initializer_list<QWidget*> groups) {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(6, 6, 6, 6);
  column->setSpacing(6);
  for (QWidget* group : groups) column->addWidget(group);
  column->addStretch(1);
  return page;
}

QPushButton* DotsButton(QWidget* parent, int x, int y) {
  auto* button = new QPushButton("...", parent);
  button->setGeometry(x, y, kDotsWidth, kRowHeight);
  return button;
}

}  // namespace

// adjustSize after the move sizes the label to its caption; labels have no binding to m_values.
QLabel* TMainSetting_Form::AddLabel(QWidget* parent, const QString& caption, int x, int y) {
  auto* label = new QLabel(caption, parent);
  label->move(x, y);
  label->adjustSize();
  return label;
}

// The box is recorded with its value in m_checks; every toggle, by the user or by code, writes the
// value and reruns UpdateWidgets. value must point into m_values, which lives as long as the
// dialog.
QCheckBox* TMainSetting_Form::AddCheck(QWidget* parent, const QString& caption, int x, int y, bool* value) {
  auto* box = new QCheckBox(caption, parent);
  box->move(x, y);
  box->adjustSize();
  m_checks.push_back({box, value});
  connect(box, &QCheckBox::toggled, this, [this, value](bool on) {
    *value = on;
    UpdateWidgets();
  });
  return box;
}

// The caption label sits 3 pixels lower than the edit so its text lines up with the edit's. The
// object name is the caption without spaces, e.g. "Remote Host" gives "RemoteHost_Edit".
QLineEdit* TMainSetting_Form::AddEdit(QWidget* parent, const QString& caption, int y, std::string* value) {
  AddLabel(parent, caption, 8, y + 3);
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString(caption).remove(' ') + "_Edit");
  edit->setGeometry(kEditLeft, y, kEditWidth, kRowHeight);
  m_texts.push_back({edit, value});
  // The edit's own text, not the signal's: a correction made while the signal is
  // under way is followed by a late signal with the text it replaced.
  connect(edit, &QLineEdit::textChanged, this, [edit, value] { *value = edit->text().toStdString(); });
  return edit;
}

// Each row is a caption on top, a panel 16 pixels below it and a "..." button 6 pixels to its
// right, 37 pixels tall in all; the button passes the row kind to PickFolder.
QWidget* TMainSetting_Form::AddPathRow(QWidget* parent, FolderRow row, const QString& caption, int y) {
  auto* line = new QWidget(parent);
  line->setGeometry(10, y, kPanelWidth + kDotsWidth + 6, kRowHeight + 16);
  AddLabel(line, caption, 0, 0);
  auto* panel = new PathPanel(line);
  panel->setGeometry(0, 16, kPanelWidth, kRowHeight);
  QPushButton* dots = DotsButton(line, kPanelWidth + 6, 16);
  connect(dots, &QPushButton::clicked, this, [this, row] { PickFolder(row); });
  switch (row) {
    case FolderRow::ServiceHost:
      m_serviceHostPanel = panel;
      dots->setObjectName("ServiceHost_Btn");
      break;
    case FolderRow::FileMode:
      m_fileModePanel = panel;
      dots->setObjectName("FileMode_Btn");
      break;
    case FolderRow::DecoderResult:
      m_resultDirPanel = panel;
      dots->setObjectName("ResultDir_Btn");
      break;
  }
  // The panel's name is built from the button's, e.g. "ServiceHost_Btn" gives "ServiceHost_Panel",
  // so the two names always match.
  panel->setObjectName(dots->objectName().replace("_Btn", "_Panel"));
  return line;
}

QWidget* TMainSetting_Form::BuildMainPage() {
  // The height, 18 + 21 + 16 + 10 = 65, has room for just one path row at the top; the rows at 64
  // and 110 would fall outside it.
  QGroupBox* paths = Group("Path Settings", kPathRowTop + kRowHeight + 16 + 10);
  AddPathRow(paths, FolderRow::ServiceHost, "Service Host", kPathRowTop)->hide();
  AddPathRow(paths, FolderRow::FileMode, "File Mode Input", kPathRowTop + kPathRowStep)->hide();
  // The only shown row takes the place of the first one.
  AddPathRow(paths, FolderRow::DecoderResult, "Decoder Result", kPathRowTop + 2 * kPathRowStep)->move(10, kPathRowTop);

  // 96 pixels hold three check rows at 20, 44 and 68; the third is hidden here.
  QGroupBox* options = Group("Options", 96);
  AddCheck(options, "New Result Window", 10, 20, &m_values.newResultWnd);
  AddCheck(options, "Delete Temp Dir", 10, 44, &m_values.delTemp);
  m_treeInitCheck = AddCheck(options, "Default Protocol / Pre-Processor", 10, 68, &m_values.treeInit);
  m_treeInitCheck->hide();
  return StackedPage({paths, options});
}

QWidget* TMainSetting_Form::BuildGeneralPage() {
  // 120 pixels leave room for the Initialization row at 88 to 109, under the column and display
  // rows.
  m_treeOptions = Group("Tree Options", 120);
  AddLabel(m_treeOptions, "Columns", 10, 22);
  AddCheck(m_treeOptions, "No.", 100, 20, &m_values.display.no);
  m_posCheck = AddCheck(m_treeOptions, "Pos.", 170, 20, &m_values.display.pos);
  m_lenCheck = AddCheck(m_treeOptions, "Length", 240, 20, &m_values.display.len);
  m_descriptionCheck = AddCheck(m_treeOptions, "Description", 320, 20, &m_values.display.description);
  AddLabel(m_treeOptions, "Display", 10, 48);
  AddCheck(m_treeOptions, "Small Font", 100, 46, &m_values.display.smallFont);
  AddCheck(m_treeOptions, "Images", 200, 46, &m_values.display.images);
  m_showRoot = AddCheck(m_treeOptions, "Show Root", 290, 46, &m_values.display.root);
  m_showRoot->hide();
  // Below the 86 pixels the group keeps in window mode.
  m_initializationLabel = AddLabel(m_treeOptions, "Initialization", 10, 92);
  m_noInit = new QRadioButton("no Initialization", m_treeOptions);
  m_noInit->move(90, 90);
  m_noInit->adjustSize();
  m_initThreshold = new QRadioButton("Initialization Threshold", m_treeOptions);
  m_initThreshold->move(205, 90);
  m_initThreshold->adjustSize();
  // Radio buttons sharing a parent are exclusive, so checking "no Initialization" unchecks this
  // one and runs this handler with false; that is why only this button is connected.
  connect(m_initThreshold, &QRadioButton::toggled, this, [this](bool on) {
    m_values.display.iniTree = on;
    UpdateWidgets();
  });
  m_threshold = new QSpinBox(m_treeOptions);
  m_threshold->setObjectName("Threshold_SpinEdit");
  m_threshold->setGeometry(366, 88, 64, kRowHeight);
  // The spin box spans all int values, so it never clamps the threshold; each step is 100.
  m_threshold->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  m_threshold->setSingleStep(100);
  connect(m_threshold, &QSpinBox::valueChanged, this, [this](int value) { m_values.display.iniThreshold = value; });

  // 46 pixels hold one check row.
  QGroupBox* save = Group("Save Options", 46);
  AddCheck(save, "Save Input Data", 10, 20, &m_values.display.saveInput);

  // 72 pixels hold the docking row at 20 and the "Display at start" row at 46.
  m_toolWindows = Group("Tool Windows", 72);
  AddLabel(m_toolWindows, "Automatic Docking", 10, 22);
  m_inputDockingCheck = AddCheck(m_toolWindows, "Input Data", 140, 20, &m_values.display.iniInput);
  m_addInfo = AddCheck(m_toolWindows, "Add. Info", 240, 20, &m_values.display.iniInfo);
  m_addInfo->hide();
  AddCheck(m_toolWindows, "Value", 330, 20, &m_values.display.iniValue);
  AddCheck(m_toolWindows, "Display at start", 10, 46, &m_values.display.iniDisp);
  return StackedPage({m_treeOptions, save, m_toolWindows});
}

QWidget* TMainSetting_Form::BuildInputDataPage() {
  QGroupBox* options = Group("Options", 96);
  AddCheck(options, "Bring Window to Front", 10, 20, &m_values.display.inputFront);
  AddCheck(options, "Hex Mode", 10, 44, &m_values.display.hexMode);
  AddCheck(options, "Show ASCII", 10, 68, &m_values.display.showAscii);
  return StackedPage({options});
}

QWidget* TMainSetting_Form::BuildFilterPage() {
  QGroupBox* options = Group("Options", 120);
  AddCheck(options, "Load Filter", 10, 20, &m_values.display.iniFilter);
  AddLabel(options, "Filter Ini-File", 10, 46);
  m_filterFilePanel = new PathPanel(options);
  m_filterFilePanel->setObjectName("FilterFile_Panel");
  m_filterFilePanel->setGeometry(10, 62, kPanelWidth, kRowHeight);
  QPushButton* dots = DotsButton(options, kPanelWidth + 16, 62);
  dots->setObjectName("FilterFile_Btn");
  connect(dots, &QPushButton::clicked, this, [this] { PickFilterFile(); });
  m_onlyFileMode = AddCheck(options, "only File Mode", 10, 90, &m_values.display.onlyFilemode);
  return StackedPage({options});
}

// Three checkable buttons act as tabs over a stack; their ids 0, 1 and 2 must match the order the
// pages are added below, or a button would show the wrong page.
QWidget* TMainSetting_Form::BuildDecoderResultPage() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(6, 6, 6, 0);
  column->setSpacing(2);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->setSpacing(2);
  // A button group is exclusive by default, so exactly one tab button stays checked once one is
  // checked.
  m_subPageButtons = new QButtonGroup(this);
  m_subPages = new QStackedWidget;
  int id = 0;
  for (const QString& caption : {QString("General"), QString("Input Data"), QString("Filter")}) {
    auto* button = new QPushButton(caption);
    button->setCheckable(true);
    button->setFixedSize(kSubTabWidth, kSubTabHeight);
    m_subPageButtons->addButton(button, id++);
    buttonRow->addWidget(button);
  }
  buttonRow->addStretch(1);
  // Button ids 1 and 2 are Input Data and Filter; the dialog keeps them to hide or disable those
  // tabs.
  m_inputDataSubButton = qobject_cast<QPushButton*>(m_subPageButtons->button(1));
  m_filterSubButton = qobject_cast<QPushButton*>(m_subPageButtons->button(2));
  m_subPages->addWidget(BuildGeneralPage());
  m_subPages->addWidget(BuildInputDataPage());
  m_subPages->addWidget(BuildFilterPage());
  // idClicked fires only on a click, so checking a button from code does not switch the stack by
  // itself.
  connect(m_subPageButtons, &QButtonGroup::idClicked, m_subPages, &QStackedWidget::setCurrentIndex);
  column->addLayout(buttonRow);
  column->addWidget(m_subPages, 1);
  return page;
}

// The Max. PDU edit is bound by hand because its label and units do not fit AddEdit's layout.
// textEdited, sent only for user typing, goes to MaxPduEdited, while textChanged copies every
// change into maxPduText.
QWidget* TMainSetting_Form::BuildAsn1Page() {
  QGroupBox* options = Group("Options", 56);
  AddLabel(options, "Max. PDU size", 10, 24);
  m_maxPdu = new QLineEdit(options);
  m_maxPdu->setObjectName("MaxPDU_Edit");
  m_maxPdu->setGeometry(110, 20, 80, kRowHeight);
  m_texts.push_back({m_maxPdu, &m_values.maxPduText});
  connect(m_maxPdu, &QLineEdit::textEdited, this, &TMainSetting_Form::MaxPduEdited);
  connect(m_maxPdu, &QLineEdit::textChanged, this, [this] { m_values.maxPduText = m_maxPdu->text().toStdString(); });
  AddLabel(options, "Bytes", 196, 24);
  return StackedPage({options});
}

// The Remote page uses fixed geometry: Connection (30 to 108) and eMail (112 to 216) stack on the
// left, POP3 (30 to 234) stands to their right.
QWidget* TMainSetting_Form::BuildRemotePage() {
  auto* page = new QWidget;
  auto* tools = new QToolBar(page);
  tools->setGeometry(6, 2, 200, 26);
  auto* load = new QAction(ToolIcon(ToolIconId::OpenResult), "Load Remote Parameters", tools);
  auto* save = new QAction(style()->standardIcon(QStyle::SP_DialogSaveButton), "Save Remote Parameters", tools);
  tools->addAction(load);
  tools->addAction(save);
  // Both actions go to one handler; the flag tells it whether to save or load.
  connect(load, &QAction::triggered, this, [this] { AskRemoteParameterFile(false); });
  connect(save, &QAction::triggered, this, [this] { AskRemoteParameterFile(true); });

  auto* connection = new QGroupBox("Connection", page);
  connection->setGeometry(6, 30, 220, 78);
  AddEdit(connection, "Remote Host", 20, &m_values.remote.host);
  AddLabel(connection, "TimeOut", 8, 51);
  m_timeout = new QSpinBox(connection);
  m_timeout->setObjectName("TimeOut_SpinEdit");
  m_timeout->setGeometry(kEditLeft, 48, 80, kRowHeight);
  // The timeout range comes from the viewlogic limits; each step is 1000 ms.
  m_timeout->setRange(viewlogic::kRemoteTimeoutMin, viewlogic::kRemoteTimeoutMax);
  m_timeout->setSingleStep(1000);
  connect(m_timeout, &QSpinBox::valueChanged, this, [this](int value) { m_values.remote.timeoutMs = value; });
  AddLabel(connection, "msec", kEditLeft + 86, 51);

  auto* mail = new QGroupBox("eMail", page);
  mail->setGeometry(6, 112, 220, 104);
  AddEdit(mail, "Address", 20, &m_values.remote.mailAddress);
  AddEdit(mail, "Subject", 46, &m_values.remote.mailSubject);
  AddCheck(mail, "Show Dialog", 8, 74, &m_values.remote.mailShowDialog);

  auto* pop = new QGroupBox("POP3", page);
  pop->setGeometry(232, 30, 220, 204);
  AddEdit(pop, "Server", 20, &m_values.remote.popServer);
  m_port = AddEdit(pop, "Port", 46, &m_values.remote.popPort);
  // The port edit also gets PortEdited for user typing, in addition to the textChanged binding
  // AddEdit gives it.
  connect(m_port, &QLineEdit::textEdited, this, &TMainSetting_Form::PortEdited);
  AddEdit(pop, "Account", 72, &m_values.remote.popAccount);
  QLineEdit* password = AddEdit(pop, "Password", 98, &m_values.remote.popPassword);
  password->setEchoMode(QLineEdit::Password);
  password->setStyleSheet("lineedit-password-character: 42");  // "*"
  AddEdit(pop, "Filter", 124, &m_values.remote.popFilter);
  AddLabel(pop, "Deadline", 8, 153);
  m_popDeadline = new QSpinBox(pop);
  m_popDeadline->setObjectName("Deadline_SpinEdit");
  m_popDeadline->setGeometry(kEditLeft, 150, 80, kRowHeight);
  // The deadline is kept between 5 and 3600 seconds.
  m_popDeadline->setRange(5, 3600);
  m_popDeadline->setToolTip("A listing or delete ends after this many seconds, however slowly the server answers");
  connect(m_popDeadline, &QSpinBox::valueChanged, this,
          [this](int value) { m_values.remote.popDeadlineSeconds = value; });
  AddLabel(pop, "s", kEditLeft + 86, 153);
  QCheckBox* plainLogin = AddCheck(pop, "Allow unencrypted login", 8, 178, &m_values.remote.popAllowPlainLogin);
  // AddCheck gives no object name, so the box is named here.
  plainLogin->setObjectName("AllowUnencryptedLogin_CheckBox");
  plainLogin->setToolTip("Log in to a POP3 server that offers no TLS; the password or its digest travels readable");
  return page;
}

// The button bar sits outside the pages, so OK, Cancel and Help stay the same on every page.
QWidget* TMainSetting_Form::BuildButtonBar() {
  auto* bar = new QWidget;
  const DialogButtons buttons = MakeDialogButtons(bar, DialogButtonsOption::Help | DialogButtonsOption::AlignRight);
  bar->setLayout(buttons.row);
  buttons.row->setContentsMargins(6, 4, 6, 6);
  // Enter presses OK from every page, not the button that last had the focus.
  for (QPushButton* button : {buttons.ok, buttons.cancel, buttons.help}) button->setAutoDefault(false);
  connect(buttons.ok, &QPushButton::clicked, this, &TMainSetting_Form::OkClicked);
  connect(buttons.cancel, &QPushButton::clicked, this, &TMainSetting_Form::CancelClicked);
  connect(buttons.help, &QPushButton::clicked, this, &TMainSetting_Form::HelpClicked);
  return bar;
}

}  // namespace ui
