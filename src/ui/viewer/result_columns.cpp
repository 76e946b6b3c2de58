/*
 * Lays out the result tree's columns and keeps them in step with the presenter's visibility
 * decision. The constructor builds the header menu, with one checkable entry per fixed menu entry,
 * and pops it up from the header. LayOutColumns resets the fixed widths, widens the number columns
 * to fit the loaded document, puts `No` first and then calls ApplyColumnVisibility. That call
 * applies the presenter's decision to the tree, the document commands and the menu checks.
 * CreateAdditionalColumns appends the document's extra columns and their entries after the
 * separator; ClearHeaderMenu empties the menu, and later visibility passes skip the nulled
 * entries.
 */
#include "ui/viewer/result_columns.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QToolButton>
#include <QTreeView>

#include "result/document_texts.h"
#include "ui/viewer/result_command_bar.h"
#include "ui/viewer/result_tree_model.h"
#include "ui/viewer/result_window_host.h"
#include "viewlogic/result/result_window_presenter.h"
#include "viewlogic/result/tree_columns.h"

namespace ui {

using viewlogic::ResultCommand;
namespace {

// Model column numbers of the fixed columns, as QTreeView and QHeaderView take them.
constexpr int kNoColumn = static_cast<int>(result::Column::No);
constexpr int kParameterColumn = static_cast<int>(result::Column::Parameter);
constexpr int kValueColumn = static_cast<int>(result::Column::Value);
// While "Parameter" is wider than this, each added column takes some of its width.
constexpr int kParameterShrinkAbove = 250;
// Width taken from "Parameter" per added column, but only while it is still above the limit: 300
// becomes 280, 260 and 240, and then stays at 240.
constexpr int kParameterShrinkStep = 20;
// Room the delegate leaves around a cell's text.
constexpr int kCellPadding = 12;

}  // namespace

ResultColumns::ResultColumns(QWidget& owner, QTreeView& tree, viewlogic::ResultWindowPresenter& presenter,
                             ResultWindowHost& host, ResultCommandBar& commands)
    : m_owner(owner), m_tree(tree), m_presenter(presenter), m_host(host), m_commands(commands) {
  // The menu is a child of the owner, so it is destroyed with the window.
  m_headerMenu = new QMenu(&m_owner);
  m_headerMenu->setObjectName(QStringLiteral("VSTMenu"));
  for (std::size_t i = 0; i < viewlogic::kHeaderMenuEntries.size(); ++i) {
    QAction* entry = m_headerMenu->addAction(QString::fromLatin1(viewlogic::kHeaderMenuEntries[i].caption));
    entry->setCheckable(true);
    m_headerEntries[i] = entry;
    const int index = static_cast<int>(i);
    // Each entry carries its own index into the menu table; the owner is the connection's context,
    // so the connection ends when the owner is destroyed.
    QObject::connect(entry, &QAction::triggered, &m_owner,
                     [this, index](bool checked) { HeaderEntryToggled(index, checked); });
  }
  // Entries for additional columns are added after this separator by CreateAdditionalColumns.
  m_headerMenu->addSeparator();
  // The header emits this only while its context menu policy is Qt::CustomContextMenu; `at` is in
  // header coordinates, hence mapToGlobal.
  QObject::connect(m_tree.header(), &QHeaderView::customContextMenuRequested, &m_owner,
                   [this](const QPoint& at) { m_headerMenu->popup(m_tree.header()->mapToGlobal(at)); });
}

void ResultColumns::ClearHeaderMenu() {
  // QMenu::clear deletes the actions the menu owns, the separator included, so the stored pointers
  // would dangle.
  m_headerMenu->clear();
  m_headerEntries = {};
}

void ResultColumns::HeaderEntryToggled(int entry, bool checked) {
  // A toggle arriving while the window closes changes neither the settings nor the tree.
  if (m_presenter.Closing()) return;
  // Every column other than No, Pos and Len switches the description flag.
  switch (viewlogic::kHeaderMenuEntries[static_cast<std::size_t>(entry)].column) {
    case result::Column::No:
      m_presenter.Display().no = checked;
      break;
    case result::Column::Pos:
      m_presenter.Display().pos = checked;
      break;
    case result::Column::Len:
      m_presenter.Display().len = checked;
      break;
    default:
      m_presenter.Display().description = checked;
      break;
  }
  // The tree and every menu check are redone from the changed settings.
  ApplyColumnVisibility();
}

// Each layout starts again from the table widths, so widths widened for an earlier document shrink
// back.
void ResultColumns::LayOutColumns() {
  QHeaderView* header = m_tree.header();
  for (const viewlogic::TreeColumn& columnInfo : viewlogic::kTreeColumns) {
    header->setSectionResizeMode(static_cast<int>(columnInfo.column), QHeaderView::Interactive);
    m_tree.setColumnWidth(static_cast<int>(columnInfo.column), columnInfo.width);
  }
  // Long record streams need wider number columns than the default widths give.
  if (m_presenter.Loaded() && m_presenter.Document()) {
    const viewlogic::WidestFixedTexts widest = viewlogic::WidestFixedColumnTexts(*m_presenter.Document());
    const QFontMetrics metrics(m_tree.font());
    const auto fit = [this, &metrics](result::Column column, const std::string& text) {
      const int index = static_cast<int>(column);
      // Needed width is the text's pixel width plus padding: 50 pixels of text ask for 62. A
      // column is widened, never narrowed.
      const int needed = metrics.horizontalAdvance(QString::fromStdString(text)) + kCellPadding;
      if (needed > m_tree.columnWidth(index)) m_tree.setColumnWidth(index, needed);
    };
    fit(result::Column::No, widest.no);
    fit(result::Column::Pos, widest.pos);
    fit(result::Column::Len, widest.len);
  }
  // `No` returns to the first visual position, whatever earlier moves left there.
  header->moveSection(header->visualIndex(kNoColumn), 0);
  ApplyColumnVisibility();
}

// During closing the tree, commands and menu are left untouched.
void ResultColumns::ApplyColumnVisibility() {
  if (m_presenter.Closing()) return;
  const viewlogic::ColumnVisibility decision = m_presenter.Columns();
  QHeaderView* header = m_tree.header();
  // Only the fixed columns are touched; additional columns keep their own hidden state.
  for (int column = 0; column < result::kColumnCount; ++column) {
    m_tree.setColumnHidden(column, !decision.visible[static_cast<std::size_t>(column)]);
    // At most the one auto-size column stretches with the tree; every other column is resized by
    // the user.
    const bool autoSize = column == static_cast<int>(decision.autoSizeColumn);
    header->setSectionResizeMode(column, autoSize ? QHeaderView::Stretch : QHeaderView::Interactive);
  }
  if (decision.valueWidthReset) m_tree.setColumnWidth(kValueColumn, viewlogic::kValueColumnWidth);

  // The same decision drives the settings page controls and the two document buttons.
  m_host.SetSettingsDocumentControls(decision.documentCommands, decision.inputDataPage);
  m_commands.Button(ResultCommand::InputData)->setEnabled(decision.documentCommands);
  m_commands.Button(ResultCommand::Statistic)->setEnabled(decision.documentCommands);

  // Checks follow the tree's real hidden state. Null entries, left after ClearHeaderMenu, are
  // skipped.
  for (std::size_t i = 0; i < viewlogic::kHeaderMenuEntries.size(); ++i) {
    if (!m_headerEntries[i]) continue;
    m_headerEntries[i]->setChecked(!m_tree.isColumnHidden(static_cast<int>(viewlogic::kHeaderMenuEntries[i].column)));
  }
}

void ResultColumns::CreateAdditionalColumns() {
  // The document is dereferenced without a check: it must be open.
  const std::vector<pugi::xml_node>& defs = m_presenter.Document()->State().columnDefs;
  if (defs.empty()) return;
  // The list may be shorter than the definitions; a missing flag counts as no data.
  const std::vector<bool> found = result::ColumnsWithData(*m_presenter.Document());
  const QFontMetrics metrics(m_tree.font());
  // Width of "W", the unit that a definition's width in characters is turned into pixels with.
  const int letterWidth = metrics.horizontalAdvance(QLatin1Char('W'));
  QHeaderView* header = m_tree.header();
  for (std::size_t i = 0; i < defs.size(); ++i) {
    // Additional columns follow the fixed ones in model order.
    const int column = result::kColumnCount + static_cast<int>(i);
    const QString title = QString::fromStdString(result::ColumnTitle(defs[i]));
    const bool hasData = i < found.size() && found[i];

    QAction* entry = m_headerMenu->addAction(title);
    entry->setCheckable(true);
    entry->setChecked(hasData);
    entry->setEnabled(hasData);
    // These entries only hide or show their column; no setting records the choice.
    QObject::connect(entry, &QAction::triggered, &m_owner, [this, column](bool checked) {
      if (!m_presenter.Closing()) m_tree.setColumnHidden(column, !checked);
    });

    header->setSectionResizeMode(column, QHeaderView::Interactive);
    m_tree.setColumnWidth(column, result::AdditionalColumnWidth(result::ColumnWidthChars(defs[i]), letterWidth,
                                                                metrics.horizontalAdvance(title)));
    // Columns sit just after `No` in definition order: with `No` shown, the first goes to position
    // 1 and the second to 2; with it hidden, to 0 and 1.
    const int position = static_cast<int>(i) + (m_tree.isColumnHidden(kNoColumn) ? 0 : 1);
    header->moveSection(header->visualIndex(column), position);
    if (m_tree.columnWidth(kParameterColumn) > kParameterShrinkAbove) {
      m_tree.setColumnWidth(kParameterColumn, m_tree.columnWidth(kParameterColumn) - kParameterShrinkStep);
    }
    // A column without data is hidden, and its entry is disabled, so it cannot be shown from the
    // menu.
    m_tree.setColumnHidden(column, !hasData);
  }
}

}  // namespace ui
