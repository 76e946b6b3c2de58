/*
 * Builds a tool-style dialog with a bold, dark-red group box of five caption and value label rows
 * and an OK button that accepts it; SetRows fills the value labels from a StatisticsRows. The
 * shell's dialogActive flag is set on every window activation and cleared in done, while Execute
 * also holds a DialogActiveScope for as long as exec runs. kCaptions, kValueNames and RowText are
 * all indexed by the numeric value of Row, so a row added or moved needs all three and kRowCount
 * changed together.
 */
#include "ui/viewer/statistic_form.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/controls/colours.h"

namespace ui {
namespace {

// kHeight is used as both the minimum and the maximum height, so the height is fixed; only the
// width can change, and never below 250.
constexpr int kWidth = 496;
constexpr int kHeight = 208;
constexpr int kMinimumWidth = 250;

const QColor kDarkRed = ToQColor(viewlogic::palette::kMaroon);
const QColor kNavy = ToQColor(viewlogic::palette::kNavy);

// Indexed by the integer value of Row, so the entries must stay in enum order.
constexpr std::array<const char*, TStatistic_Form::kRowCount> kCaptions{
    "Input Data Length", "Analyzed Data Length", "Error Code", "Error Description", "Decoding Time"};

constexpr std::array<const char*, TStatistic_Form::kRowCount> kValueNames{
    "InputLength_Label", "AnalyzedLength_Label", "ErrorCode_Label", "ErrorDescription_Label", "DecodingTime_Label"};

// Labels inherit the group's palette and font, so both the text colour and the boldness must be
// set here.
QLabel* ColouredLabel(const QString& text, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  // The group's bold title font must not reach the rows.
  QFont font = label->font();
  font.setBold(false);
  label->setFont(font);
  return label;
}

// DecodingTime leaves the switch and takes the final return, so every path returns a string
// without needing a default label.
const char* RowText(const result::StatisticsRows& rows, TStatistic_Form::Row row) {
  using Row = TStatistic_Form::Row;
  switch (row) {
    case Row::InputLength:
      return rows.inputLength.c_str();
    case Row::AnalyzedLength:
      return rows.analyzedLength.c_str();
    case Row::ErrorCode:
      return rows.errorCode.c_str();
    case Row::ErrorDescription:
      return rows.errorDescription.c_str();
    case Row::DecodingTime:
      break;
  }
  return rows.decodingTime.c_str();
}

}  // namespace

// Qt::Tool makes the dialog a tool window; the flags are held by reference and must outlive the
// dialog.
TStatistic_Form::TStatistic_Form(platform::ProcessFlags& flags, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_flags(flags) {
  setObjectName(QStringLiteral("Statistic_Form"));
  setWindowTitle(QStringLiteral("Decoder Statistic"));
  resize(kWidth, kHeight);
  setMinimumSize(kMinimumWidth, kHeight);
  setMaximumHeight(kHeight);

  auto* group = new QGroupBox(QStringLiteral("Decoder Statistic"), this);
  group->setObjectName(QStringLiteral("Statistic_GroupBox"));
  QFont titleFont = group->font();
  titleFont.setBold(true);
  group->setFont(titleFont);
  QPalette groupPalette = group->palette();
  groupPalette.setColor(QPalette::WindowText, kDarkRed);
  group->setPalette(groupPalette);

  auto* grid = new QGridLayout(group);
  // Only column 1 stretches, so the values take any extra width while the captions keep their
  // natural width.
  grid->setColumnStretch(1, 1);
  for (int row = 0; row < kRowCount; ++row) {
    m_captions[row] = ColouredLabel(QString::fromLatin1(kCaptions[row]), kNavy, group);
    m_values[row] = ColouredLabel(QString(), Qt::black, group);
    m_values[row]->setObjectName(QString::fromLatin1(kValueNames[row]));
    // Lets the user select value text with the mouse, for example to copy an error description.
    m_values[row]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(m_captions[row], row, 0);
    grid->addWidget(m_values[row], row, 1);
  }

  m_ok = new QPushButton(QStringLiteral("OK"), this);
  m_ok->setObjectName(QStringLiteral("OK_Button"));
  // As the default button, OK is triggered by Enter.
  m_ok->setDefault(true);
  m_ok->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  // The stretch of 1 gives the group all spare vertical space, which keeps OK at the bottom.
  layout->addWidget(group, 1);
  layout->addWidget(m_ok);
}

// RowText returns pointers into rows, which stay valid because rows outlives each setText call.
void TStatistic_Form::SetRows(const result::StatisticsRows& rows) {
  for (int row = 0; row < kRowCount; ++row) {
    m_values[row]->setText(QString::fromUtf8(RowText(rows, static_cast<Row>(row))));
  }
}

int TStatistic_Form::Execute() {
  // The scope object lives until exec returns, so it spans the whole modal run.
  const platform::DialogActiveScope dialogActive(m_flags);
  return exec();
}

QString TStatistic_Form::CaptionText(Row row) const {
  return m_captions[static_cast<std::size_t>(row)]->text();
}

QString TStatistic_Form::ValueText(Row row) const {
  return m_values[static_cast<std::size_t>(row)]->text();
}

// Qt's accept and reject both end in done, so OK, Escape and the close box all clear the flag
// before exec returns.
void TStatistic_Form::done(int result) {
  m_flags.dialogActive = false;
  QDialog::done(result);
}

// Activating the dialog again, for example after switching to another window and back, sets the
// flag again.
bool TStatistic_Form::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) m_flags.dialogActive = true;
  return QDialog::event(event);
}

}  // namespace ui
