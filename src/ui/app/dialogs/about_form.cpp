/*
 * Builds a frameless, fixed-size about dialog from absolutely placed child widgets on a bevelled
 * background frame. The constructor lays out the logo, texts and links. PrepareForShow, run from
 * showEvent, sets the title and centres the box on every showing, but fills in the logo, processor
 * line and version only once. It gets these through replaceable source functions, so the slow
 * clock measurement can be swapped out. The links open addresses through the ShellContext, and the
 * mouse handlers let the borderless box be dragged by its background.
 */
#include "ui/app/dialogs/about_form.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QScreen>
#include <QUrl>

#include "platform/processor_info.h"
#include "platform/version_info.h"
#include "ui/controls/color_button.h"
#include "ui/controls/color_frame.h"
#include "ui/controls/colours.h"
#include "ui/controls/mouse_sensitive_label.h"
#include "ui/controls/tool_icons.h"
#include "ui/services/shell_context.h"

namespace ui {

namespace {

constexpr int kWidth = 526;
constexpr int kHeight = 374;
constexpr int kLogoSize = 32;
// The logo square is 44 px around a 32 px logo, leaving a 6 px inset on each side.
constexpr int kLogoSquare = 44;
constexpr int kShadowOffset = 3;
const QColor kNavy = ToQColor(viewlogic::palette::kNavy);
const QColor kFace(236, 233, 216);

constexpr const char* kCredits =
    "The quorvin ASN.1 Decoder is built on the work of others: Qt 6 draws its windows "
    "(LGPL v3), pugixml reads and writes the result documents (MIT licence), libxslt "
    "and libxml2 turn a result into a web page (MIT licence), and SimpleIni keeps the "
    "settings and filter files (MIT licence). Its tests run on GoogleTest (BSD 3-clause "
    "licence). Our thanks go to the authors of these projects.";
constexpr const char* kNotice = "Copyright (c) quorvin. Provided as is, without warranty of any kind.";

QLabel* Text(QWidget* parent, const QString& text, const QRect& place, Qt::Alignment align, const char* name) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(place);
  label->setAlignment(align);
  // Plain text, so the credits and notice are shown literally and never read as rich text.
  label->setTextFormat(Qt::PlainText);
  return label;
}

void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette colours = widget->palette();
  colours.setColor(QPalette::WindowText, colour);
  widget->setPalette(colours);
}

QPixmap ProgramLogo() {
  const QIcon icon = QApplication::windowIcon();
  // Falls back to ProgramIcon when the application has no window icon.
  return (icon.isNull() ? ProgramIcon() : icon).pixmap(kLogoSize, kLogoSize);
}

}  // namespace

// Both sources start as the static measuring functions; the setters can replace them before the
// first showing.
TAboutForm::TAboutForm(ShellContext& shell, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_shell(shell),
      m_processorLine(&TAboutForm::MeasuredProcessorLine),
      m_fileVersion(&TAboutForm::RunningFileVersion) {
  setObjectName("About_Form");
  setFixedSize(kWidth, kHeight);
  auto* background = new ColorFrame(this);
  background->setObjectName("Background_Frame");
  background->SetColor(kFace);
  background->SetBevels(BevelKind::Raised, BevelKind::Lowered, 2);
  // Created first, so every later sibling is stacked above the background.
  background->setGeometry(rect());
  BuildLogo();
  BuildTexts();
  BuildLinks();
}

void TAboutForm::BuildLogo() {
  // Created before the square, which covers it except for a 3 px strip on the right and bottom.
  auto* shadow = new QWidget(this);
  shadow->setGeometry(20 + kShadowOffset, 20 + kShadowOffset, kLogoSquare, kLogoSquare);
  shadow->setAutoFillBackground(true);
  shadow->setPalette(QPalette(Qt::black));
  auto* square = new QWidget(this);
  square->setGeometry(20, 20, kLogoSquare, kLogoSquare);
  square->setAutoFillBackground(true);
  square->setPalette(QPalette(ToQColor(viewlogic::palette::kButtonFace)));
  m_logo = new QLabel(square);
  m_logo->setObjectName("Logo_Image");
  const int inset = (kLogoSquare - kLogoSize) / 2;
  m_logo->setGeometry(inset, inset, kLogoSize, kLogoSize);
}

void TAboutForm::BuildTexts() {
  // Spans x 80 to 506, ending 20 px from the right edge, with the text right-aligned.
  const QRect titlePlace(80, 18, kWidth - 100, 30);
  QFont titleFont = font();
  titleFont.setBold(true);
  titleFont.setPointSize(16);
  // The gray copy, one pixel down and to the right, is created first, so the navy title is drawn
  // over it as a raised shadow.
  m_titleShadow =
      Text(this, QString(), titlePlace.translated(1, 1), Qt::AlignRight | Qt::AlignVCenter, "TitleShadow_Label");
  m_titleShadow->setFont(titleFont);
  SetTextColour(m_titleShadow, Qt::gray);
  m_title = Text(this, QString(), titlePlace, Qt::AlignRight | Qt::AlignVCenter, "Title_Label");
  m_title->setFont(titleFont);
  SetTextColour(m_title, kNavy);

  QFont small = font();
  small.setPointSize(7);
  m_processor = Text(this, QString(), QRect(80, 54, 290, 18), Qt::AlignLeft | Qt::AlignVCenter, "Processor_Label");
  m_processor->setFont(small);
  m_version =
      Text(this, "version ", QRect(370, 54, kWidth - 390, 18), Qt::AlignRight | Qt::AlignVCenter, "Version_Label");

  auto* creditsBox = new ColorFrame(this);
  creditsBox->SetColor(kFace.lighter(106));
  creditsBox->SetBevels(BevelKind::Lowered, BevelKind::None);
  creditsBox->setGeometry(20, 88, kWidth - 40, 150);
  QLabel* credits = Text(creditsBox, kCredits, creditsBox->rect().adjusted(10, 8, -10, -8),
                         Qt::AlignLeft | Qt::AlignTop, "Credits_Label");
  credits->setWordWrap(true);

  QLabel* notice = Text(this, kNotice, QRect(20, 248, kWidth - 40, 16), Qt::AlignCenter, "Notice_Label");
  notice->setFont(small);
}

void TAboutForm::BuildLinks() {
  QFont linkFont = font();
  linkFont.setBold(true);
  m_contact = new TMouseSensitiveLabel("Contact quorvin", this);
  m_contact->setObjectName("Contact_Label");
  m_web = new TMouseSensitiveLabel(kWebAddress, this);
  m_web->setObjectName("Web_Label");
  // The two links land at y 276 and 298, 22 px apart.
  int y = 276;
  for (TMouseSensitiveLabel* link : {m_contact, m_web}) {
    link->setFont(linkFont);
    link->setAlignment(Qt::AlignCenter);
    link->setGeometry(20, y, kWidth - 40, 18);
    y += 22;
  }
  connect(m_contact, &TMouseSensitiveLabel::clicked, this,
          [this] { m_shell.Urls().Open(QUrl(m_web->text() + "/contact.html")); });
  connect(m_web, &TMouseSensitiveLabel::clicked, this, [this] { m_shell.Urls().Open(QUrl(m_web->text())); });

  // The bar's place depends on the links, so it is sized in PrepareForShow.
  m_okBar = new QWidget(this);
  m_ok = new ColorButton("OK", m_okBar);
  m_ok->setObjectName("Ok_CoBu");
  m_ok->SetFaceColor(kFace);
  m_ok->SetBorderColor(kNavy);
  m_ok->SetTextColor(kNavy);
  connect(m_ok, &ColorButton::clicked, this, &QDialog::accept);
}

void TAboutForm::SetProcessorLineSource(ProcessorLineSource source) {
  m_processorLine = std::move(source);
}

void TAboutForm::SetFileVersionSource(FileVersionSource source) {
  m_fileVersion = std::move(source);
}

QString TAboutForm::MeasuredProcessorLine() {
  const std::optional<std::string> vendor = platform::ProcessorVendor();
  // The clock is measured only when a vendor is known; otherwise 0 MHz goes to ProcessorLine.
  const uint32_t mhz = vendor ? platform::MeasureClockMHz().value_or(0) : 0;
  const QString point = QLocale().decimalPoint();
  // Only a single ASCII decimal point is passed on, such as ','; anything else falls back to '.'.
  const char separator = point.size() == 1 && point.at(0).unicode() < 0x80 ? point.at(0).toLatin1() : '.';
  return QString::fromLatin1(platform::ProcessorLine(vendor, mhz, separator));
}

QString TAboutForm::RunningFileVersion() {
  platform::TMyFileInfo info;
  // On failure the version label reads just "version ".
  if (!platform::GetVersionInfo(platform::RunningProgramPath(), info)) return QString();
  return QString::fromLatin1(info.FileVersion);
}

void TAboutForm::Execute() {
  exec();
}

void TAboutForm::showEvent(QShowEvent* event) {
  PrepareForShow();
  QDialog::showEvent(event);
}

void TAboutForm::PrepareForShow() {
  m_title->setText(kTitle);
  m_titleShadow->setText(kTitle);
  // Centres the box on the screen the dialog belongs to; with no screen the position stays.
  if (const QScreen* desktop = screen()) {
    move(desktop->availableGeometry().center() - rect().center());
  }
  // The steps below are the costly ones and run on the first showing only.
  if (m_prepared) return;
  m_prepared = true;
  m_logo->setPixmap(ProgramLogo());
  m_processor->setText(m_processorLine ? m_processorLine() : QString());
  m_version->setText("version " + (m_fileVersion ? m_fileVersion() : QString()));
  // The web link sits at y 298 and is 18 high, so geometry().bottom() is 315. The bar then starts
  // at 317 and is 51 high, and the 80 by 26 OK button sits at 203, 12 within it.
  const int barTop = m_web->geometry().bottom() + 2;
  m_okBar->setGeometry(20, barTop, kWidth - 40, kHeight - barTop - 6);
  m_ok->setGeometry((m_okBar->width() - 80) / 2, (m_okBar->height() - 26) / 2, 80, 26);
}

QString TAboutForm::TitleText() const {
  return m_title->text();
}

QString TAboutForm::VersionText() const {
  return m_version->text();
}

QString TAboutForm::ProcessorText() const {
  return m_processor->text();
}

void TAboutForm::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QDialog::mousePressEvent(event);
    return;
  }
  m_dragging = true;
  // Keeps the offset from the frame's corner, so the grab point stays under the cursor while
  // dragging.
  m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
  event->accept();
}

void TAboutForm::mouseMoveEvent(QMouseEvent* event) {
  // Moves only while a left press on the dialog started a drag and the button is still down.
  if (!m_dragging || !(event->buttons() & Qt::LeftButton)) {
    QDialog::mouseMoveEvent(event);
    return;
  }
  move(event->globalPosition().toPoint() - m_dragOffset);
  event->accept();
}

void TAboutForm::mouseReleaseEvent(QMouseEvent* event) {
  m_dragging = false;
  QDialog::mouseReleaseEvent(event);
}

}  // namespace ui
