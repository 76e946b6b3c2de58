/*
 * Builds the value page: seven radio buttons in one exclusive QButtonGroup, whose ids are the
 * ValueConverter values, and two memos, each filling a panel through its own layout. The radio row
 * is placed once by hand. The labels and panels are placed by LayoutPanels on each resize and
 * whenever the frame sets a panel width. Decode reads the input memo as Latin-1, runs the selected
 * converter and writes into the read-only output memo.
 */
#include "ui/workbench/asn1_value_page.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/controls/colours.h"
#include "ui/controls/fonts.h"
#include "ui/controls/memo_wrap.h"

namespace ui {

namespace {

constexpr int kMargin = 8;
constexpr int kRadioTop = 8;
constexpr int kRadioHeight = 22;
constexpr int kLabelHeight = 18;
constexpr int kInputHeight = 70;
const QColor kCream = ToQColor(viewlogic::palette::kCream);

// The panel gets a margin-free layout holding the memo, so the memo follows the panel's geometry;
// the panel must not already have a layout.
QPlainTextEdit* MakeMemo(QWidget* panel, const char* name, const QColor& background) {
  auto* memo = new QPlainTextEdit(panel);
  memo->setObjectName(name);
  memo->setFont(FixedFont(10));
  memo->setWordWrapMode(MemoWrapMode());
  QPalette palette = memo->palette();
  palette.setColor(QPalette::Base, background);
  memo->setPalette(palette);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(memo);
  return memo;
}

}  // namespace

Asn1ValuePage::Asn1ValuePage(QWidget* parent)
    : QWidget(parent),
      m_converters(new QButtonGroup(this)),
      m_inputLabel(new QLabel("Input", this)),
      m_resultLabel(new QLabel("Result", this)),
      m_inputPanel(new QWidget(this)),
      m_outputPanel(new QWidget(this)) {
  static const char* const kCaptions[] = {"Boolean",   "Integer",  "BitString", "ObjectID",
                                          "Char. Set", "UTC Time", "Gen. Time"};
  int x = kMargin;
  // Ids 0 to 6 follow kCaptions, and ConverterButton casts a ValueConverter straight to an id, so
  // the caption order must match the enum values. Each button starts 12 pixels after the natural
  // width of the one before it.
  for (int id = 0; id < 7; ++id) {
    auto* button = new QRadioButton(kCaptions[id], this);
    button->adjustSize();
    button->move(x, kRadioTop);
    x += button->width() + 12;
    m_converters->addButton(button, id);
  }
  m_converters->button(0)->setChecked(true);
  m_input = MakeMemo(m_inputPanel, "Input_Edit", Qt::white);
  m_output = MakeMemo(m_outputPanel, "Output_Memo", kCream);
  m_output->setReadOnly(true);
}

QRadioButton* Asn1ValuePage::ConverterButton(viewlogic::ValueConverter converter) const {
  return static_cast<QRadioButton*>(m_converters->button(static_cast<int>(converter)));
}

viewlogic::ValueConverter Asn1ValuePage::SelectedConverter() const {
  // checkedId is -1 when no button is checked; std::max turns that into converter 0.
  return static_cast<viewlogic::ValueConverter>(std::max(0, m_converters->checkedId()));
}

void Asn1ValuePage::SelectConverter(viewlogic::ValueConverter converter) {
  ConverterButton(converter)->setChecked(true);
}

void Asn1ValuePage::Decode() {
  const QString text = m_input->toPlainText();
  if (text.isEmpty()) return;
  // Characters outside Latin-1 become '?' before the converter sees them.
  const std::string output = viewlogic::ValuePageOutput(SelectedConverter(), text.toLatin1().toStdString());
  m_output->setPlainText(QString::fromLatin1(output.data(), static_cast<qsizetype>(output.size())));
}

void Asn1ValuePage::SetPanelWidth(int width) {
  // Negative widths clamp to 0, and 0 makes LayoutPanels fall back to the page width less both
  // margins.
  m_panelWidth = std::max(0, width);
  LayoutPanels();
}

void Asn1ValuePage::LayoutPanels() {
  const int panelWidth = m_panelWidth > 0 ? m_panelWidth : width() - 2 * kMargin;
  // y runs 36 for the input label, 54 for the input panel, 130 for the result label and 148 for
  // the output panel. The output panel's height is the rest of the page less the margin, but at
  // least 18; a 400-pixel-high page gives 244.
  int y = kRadioTop + kRadioHeight + 6;
  m_inputLabel->setGeometry(kMargin, y, panelWidth, kLabelHeight);
  y += kLabelHeight;
  m_inputPanel->setGeometry(kMargin, y, panelWidth, kInputHeight);
  y += kInputHeight + 6;
  m_resultLabel->setGeometry(kMargin, y, panelWidth, kLabelHeight);
  y += kLabelHeight;
  m_outputPanel->setGeometry(kMargin, y, panelWidth, std::max(kLabelHeight, height() - y - kMargin));
}

void Asn1ValuePage::resizeEvent(QResizeEvent*) {
  LayoutPanels();
}

}  // namespace ui
