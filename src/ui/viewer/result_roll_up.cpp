/*
 * Switches the result window between its full layout and a rolled-up strip that shows only a slim
 * clickable bar. The constructor builds the bar and connects three triggers to ToggleRollUp: a
 * click on the bar, a double click on the status bar, and Ctrl+U. ToggleRollUp reads the
 * presenter's rolled-up state to choose the direction. Rolling up hands the current height to the
 * presenter and drops the minimum heights. Unrolling restores them, takes the stored height back
 * and shows each part as the current view and the Filter Bar menu check say.
 */
#include "ui/viewer/result_roll_up.h"

#include <QAction>
#include <QKeySequence>
#include <QShortcut>
#include <QToolButton>
#include <QTreeView>

#include "ui/controls/large_text_view.h"
#include "ui/viewer/filter_button_bar.h"
#include "ui/viewer/result_command_bar.h"
#include "ui/viewer/result_filter_controls.h"
#include "ui/viewer/result_status_bar.h"
#include "ui/viewer/result_views.h"
#include "ui/viewer/result_window.h"
#include "ui/viewer/result_window_pieces.h"

namespace ui {
namespace {

// Minimum heights of the unrolled window and of its tree.
constexpr int kMinimumHeight = 350;
constexpr int kTreeMinimumHeight = 100;
constexpr int kRollUpBarHeight = 20;

}  // namespace

ResultRollUp::ResultRollUp(TDecoderResult_Form& window, viewlogic::ResultWindowPresenter& presenter,
                           const ResultWindowPieces& parts, QWidget& centre)
    : m_window(window), m_presenter(presenter), m_pieces(parts) {
  // While rolled up only this bar stays below the caption, so the way back is in sight.
  auto* bar = new QToolButton(&centre);
  bar->setObjectName(QStringLiteral("RollUpBar"));
  bar->setText(QStringLiteral("Rolled up \u2013 click (or Ctrl+U) to unroll"));
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  bar->setAutoRaise(true);
  bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  bar->setFixedHeight(kRollUpBarHeight);
  bar->setFocusPolicy(Qt::NoFocus);
  // The window is the connection's context, so clicks stop reaching this object once the window is
  // destroyed.
  QObject::connect(bar, &QToolButton::clicked, &window, [this] { ToggleRollUp(); });
  bar->hide();
  m_bar = bar;
  QObject::connect(m_pieces.statusBar, &ResultStatusBar::DoubleClicked, &window, [this] { ToggleRollUp(); });
  auto* rollUp = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_U), &window);
  QObject::connect(rollUp, &QShortcut::activated, &window, [this] { ToggleRollUp(); });
}

void ResultRollUp::ToggleRollUp() {
  if (m_presenter.Closing()) return;
  QTreeView* tree = m_window.Tree();
  LargeTextView* xmlText = m_pieces.views->XmlText();
  if (!m_presenter.RolledUp()) {
    // The presenter stores the full height before the window shrinks; Unroll gives it back.
    m_presenter.RollUp(m_window.height());
    m_pieces.commands->ShowBars(false);
    // The minimum heights must drop before the resize, or the window could not shrink to the bar's
    // height.
    m_window.setMinimumHeight(0);
    tree->setMinimumHeight(0);
    tree->hide();
    xmlText->hide();
    m_pieces.filters->FilterButtons()->hide();
    m_pieces.statusBar->hide();
    m_bar->show();
    m_window.resize(m_window.width(), m_bar->height());
    return;
  }
  const int height = m_presenter.Unroll();
  m_bar->hide();
  m_window.setMinimumHeight(kMinimumHeight);
  tree->setMinimumHeight(kTreeMinimumHeight);
  m_pieces.commands->ShowBars(true);
  // Visibility comes from the presenter's current view, not from what was shown before rolling up.
  const viewlogic::ViewLayout layout = viewlogic::LayoutFor(m_presenter.View(), false, false);
  tree->setVisible(layout.treeVisible);
  xmlText->setVisible(layout.xmlTextVisible);
  // The filter bar follows its menu entry's check mark rather than the view layout.
  m_pieces.filters->FilterButtons()->setVisible(
      m_pieces.commands->MenuEntry(viewlogic::ResultCommand::FilterBar)->isChecked());
  m_pieces.statusBar->setVisible(layout.statusBarVisible);
  m_window.resize(m_window.width(), height);
}

}  // namespace ui
