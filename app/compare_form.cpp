/*
 * Builds a window that compares two files' fields and copies chosen rows as text. Data runs from
 * ComparisonModel through DifferencesFilter to the table, so a row number from the table belongs
 * to the filter and must be mapped back before it can index the model. Copying by key or by menu
 * ends in CopySelectedRows.
 */
#include "app/compare_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "app/comparison_model.h"
#include "app/described_controls.h"
#include "desktop/compare_window_description.h"
#include "desktop/comparison_text.h"

namespace Compare = CompareWindowDescription;

TCompareForm::TCompareForm(QWidget* owner, const std::string& thisPath,
                           const std::string& otherPath, std::vector<ComparedField> fields)
    : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("CompareForm"));
  // Closing frees the window with the model, filter and controls parented to it, so no pointer to
  // the form may be used afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  Fields = new ComparisonModel(std::move(fields), TextOf(ComparedFileName(thisPath)),
                               TextOf(ComparedFileName(otherPath)), this);
  ShownFields = new DifferencesFilter(Fields, this);
  // The model is asked for the count because fields was moved into it above and can no longer be
  // relied on.
  setWindowTitle(TextOf(ComparisonTitle(thisPath, otherPath, Fields->DifferenceCount())));
  resize(SizeOf(Compare::InitialSize));

  DifferencesOnlyCheckbox = new QCheckBox(TextOf(Compare::DifferencesOnlyCheckbox.Caption), this);
  DifferencesOnlyCheckbox->setObjectName(TextOf(Compare::DifferencesOnlyCheckbox.Name));
  // The box is connected to the filter only further down, so this change does not reach it; the
  // next line sets the filter to match.
  DifferencesOnlyCheckbox->setChecked(true);
  ShownFields->SetDifferencesOnly(true);

  FieldTable = new QTableView(this);
  FieldTable->setObjectName(TextOf(Compare::FieldTable.Name));
  FieldTable->setModel(ShownFields);
  FieldTable->verticalHeader()->hide();
  // Rows as high as a line of text: the style's default wastes half the window.
  FieldTable->verticalHeader()->setDefaultSectionSize(FieldTable->fontMetrics().height() + 6);
  FieldTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FieldTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  FieldTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The two values share what the other columns leave.
  QHeaderView* header = FieldTable->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  header->setSectionResizeMode(ComparisonModel::ThisColumn, QHeaderView::Stretch);
  header->setSectionResizeMode(ComparisonModel::OtherColumn, QHeaderView::Stretch);

  CopyAction = new QAction(TextOf(CopyCommandDescription.Caption), this);
  CopyAction->setObjectName(TextOf(CopyCommandDescription.Name));
  // The platform's keys for Copy, Ctrl+C first. Shown in the menu; the key
  // itself is taken from the table, which would copy the current cell alone.
  CopyAction->setShortcut(QKeySequence::Copy);
  CopyAction->setShortcutContext(Qt::WidgetShortcut);
  FieldTable->addAction(CopyAction);
  FieldTable->installEventFilter(this);
  FieldTable->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(CopyAction, &QAction::triggered, this, &TCompareForm::CopySelectedRows);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(DifferencesOnlyCheckbox);
  layout->addWidget(FieldTable, 1);
  connect(DifferencesOnlyCheckbox, &QCheckBox::toggled, ShownFields,
          &DifferencesFilter::SetDifferencesOnly);
  // Escape closes the window, as it closes a dialog.
  auto* closing = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(closing, &QShortcut::activated, this, &QWidget::close);
}

bool TCompareForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FieldTable && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    CopySelectedRows();
    // Passed on, the key press would reach the table's own copy, which would overwrite the
    // clipboard text just set.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Each selected row is mapped from the filter to the model before Field is asked. If only model
// rows 2 and 5 are shown, table rows 1 and 0 map to 5 and 2, then sort to 2 and 5. Model order
// serves as table order because the filter is given no sorting.
void TCompareForm::CopySelectedRows() {
  QList<int> rows;
  for (const QModelIndex& index : FieldTable->selectionModel()->selectedRows())
    rows.append(ShownFields->mapToSource(index).row());
  // In the table's order, whatever the order of selecting.
  std::sort(rows.begin(), rows.end());
  std::vector<ComparisonCells> cells;
  for (const int row : rows)
    cells.push_back(CellsOf(Fields->Field(row)));
  // With no row selected the clipboard keeps what it had.
  if (!cells.empty())
    QApplication::clipboard()->setText(TextOf(RowsText(cells)));
}
