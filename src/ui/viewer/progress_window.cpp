#include "ui/viewer/progress_window.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>

#include "ui/controls/colours.h"
#include "ui/services/event_pump.h"
#include "viewlogic/progress/progress_placement.h"

namespace ui {
namespace {

using viewlogic::kProgressBoxHeight;
using viewlogic::kProgressBoxWidth;
using viewlogic::kProgressShadowOffset;

// Box and shadow float above their owner and never take input or focus.
constexpr Qt::WindowFlags kFloatingFlags =
    Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput;

// The labels are centred in a strip narrower than the box.
constexpr int kLabelStripWidth = 281;
constexpr int kLabelHeight = 16;
constexpr int kWaitLabelTop = 15;
constexpr int kStatusLabelTop = 41;
const QRect kGaugeRect(8, 40, 270, 17);

const QColor kBoxColour(207, 207, 207);
const QColor kMaroon = ToQColor(viewlogic::palette::kMaroon);
const QColor kNavy = ToQColor(viewlogic::palette::kNavy);

// Longest wait for the window system to show a new box.
constexpr int kExposeWaitMs = 200;

QWidget* MakeShadow(QWidget* owner) {
  auto* shadow = new QWidget(owner, kFloatingFlags);
  shadow->setAttribute(Qt::WA_ShowWithoutActivating);
  shadow->setObjectName(QStringLiteral("ProgressShadow"));
  QPalette palette = shadow->palette();
  palette.setColor(QPalette::Window, Qt::black);
  shadow->setPalette(palette);
  shadow->setAutoFillBackground(true);
  shadow->resize(kProgressBoxWidth, kProgressBoxHeight);
  return shadow;
}

QFont VerdanaFont(bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(8);
  font.setBold(bold);
  return font;
}

QLabel* MakeStripLabel(QWidget* box, int top, bool bold, const QColor& colour) {
  auto* label = new QLabel(box);
  label->setGeometry(0, top, kLabelStripWidth, kLabelHeight);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setFont(VerdanaFont(bold));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

}  // namespace

ProgressWindow::ProgressWindow(QWidget* owner) : QFrame(MakeShadow(owner), kFloatingFlags) {
  setObjectName(QStringLiteral("ProgressWindow"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  QPalette boxPalette = palette();
  boxPalette.setColor(QPalette::Window, kBoxColour);
  boxPalette.setColor(QPalette::WindowText, Qt::black);
  setPalette(boxPalette);
  setAutoFillBackground(true);
  resize(kProgressBoxWidth, kProgressBoxHeight);

  m_wait = MakeStripLabel(this, kWaitLabelTop, true, kMaroon);
  m_wait->setText(QStringLiteral("... please wait ..."));

  m_gauge = new QProgressBar(this);
  m_gauge->setObjectName(QStringLiteral("StepGauge"));
  m_gauge->setGeometry(kGaugeRect);
  m_gauge->setTextVisible(false);
  QPalette gaugePalette = m_gauge->palette();
  gaugePalette.setColor(QPalette::Highlight, kNavy);
  m_gauge->setPalette(gaugePalette);
  m_gauge->hide();

  m_status = MakeStripLabel(this, kStatusLabelTop, false, Qt::black);
  m_status->setObjectName(QStringLiteral("No_Label"));
  m_status->hide();
}

void ProgressWindow::PlaceAt(int left, int top) {
  Shadow()->setGeometry(left + kProgressShadowOffset, top + kProgressShadowOffset, kProgressBoxWidth,
                        kProgressBoxHeight);
  setGeometry(left, top, kProgressBoxWidth, kProgressBoxHeight);
}

void ProgressWindow::SetMode(viewlogic::ProgressMode mode) {
  m_status->hide();
  m_gauge->hide();
  const viewlogic::ProgressModeLook look = viewlogic::ProgressModeLookFor(mode);
  if (look.labelText) {
    m_status->setText(QString::fromLatin1(look.labelText->data(), static_cast<qsizetype>(look.labelText->size())));
  }
  m_status->setVisible(look.labelVisible);
  // The operation that follows blocks the event loop: draw the new text now.
  if (look.labelVisible) m_status->repaint();
}

void ProgressBox::Show(viewlogic::ProgressMode mode, QWidget* owner, int ownerLeft, int ownerTop, int ownerHeight,
                       int ownerWidth) {
  QPointer<ProgressWindow>& box = m_box;
  try {
    if (!box) box = new ProgressWindow(owner);
  } catch (...) {
    return;  // the operation goes on without the box
  }
  try {
    const viewlogic::ProgressPlacement placement =
        viewlogic::PlaceProgressBox(ownerLeft, ownerTop, ownerHeight, ownerWidth);
    box->PlaceAt(placement.left, placement.top);
    box->Shadow()->show();
    box->show();
    box->raise();
    box->Shadow()->repaint();
    box->repaint();
    m_pump.Pump();
    // The work after this call blocks: the box must be on screen and drawn before.
    if (box) m_pump.PumpUntilExposed(box, kExposeWaitMs);
    if (box && box->Shadow()) box->Shadow()->repaint();
    // Events processed just now may have closed the box.
    if (box) box->SetMode(mode);
  } catch (...) {
  }
}

void ProgressBox::Close() {
  if (!m_box) return;
  QPointer<QWidget> shadow = m_box->Shadow();
  if (shadow) shadow->hide();
  m_box->hide();
  // The box is forgotten before any event runs, so a nested Show makes a new one.
  m_box = nullptr;
  m_pump.Pump();
  delete shadow.data();  // takes the box with it
  m_pump.Pump();
  m_pump.Pump();
}

QLabel* ProgressBox::StatusLabel() const {
  return m_box ? m_box->StatusLabel() : nullptr;
}

QProgressBar* ProgressBox::Gauge() const {
  return m_box ? m_box->StepGauge() : nullptr;
}

}  // namespace ui
