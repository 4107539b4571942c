#include "app/compare_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "desktop/comparison_text.h"
#include "report/display_text.h"
#include "report/path_text.h"

namespace {

QString ShownName(const std::string& path) {
  return QString::fromStdString(NativeTextAsShown(FileNameOfPath(path)));
}

QString Ascii(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString TitleOf(const QString& thisName, const QString& otherName, std::size_t differences) {
  return QStringLiteral("Compare: %1 \u2013 %2 (%3 %4)")
      .arg(thisName, otherName, QString::number(differences),
           differences == 1 ? QStringLiteral("difference") : QStringLiteral("differences"));
}

}  // namespace

TCompareForm::TCompareForm(QWidget* owner, const std::string& thisPath,
                           const std::string& otherPath, std::vector<ComparedField> fields)
    : QWidget(owner, Qt::Window), Fields(std::move(fields)) {
  setObjectName(QStringLiteral("CompareForm"));
  setAttribute(Qt::WA_DeleteOnClose);
  const QString thisName = ShownName(thisPath);
  const QString otherName = ShownName(otherPath);
  setWindowTitle(TitleOf(thisName, otherName, DifferenceCount(Fields)));
  resize(760, 520);

  DifferencesOnlyCheckbox = new QCheckBox(tr("Differences only"), this);
  DifferencesOnlyCheckbox->setObjectName(QStringLiteral("DifferencesOnlyCheckbox"));
  DifferencesOnlyCheckbox->setChecked(true);

  FieldTable = new QTableWidget(0, OtherColumn + 1, this);
  FieldTable->setObjectName(QStringLiteral("FieldTable"));
  FieldTable->setHorizontalHeaderLabels(
      {QString(), tr("Section"), tr("Slot"), tr("Label"), thisName, otherName});
  FieldTable->verticalHeader()->hide();
  // Rows as high as a line of text: the style's default wastes half the window.
  FieldTable->verticalHeader()->setDefaultSectionSize(FieldTable->fontMetrics().height() + 6);
  FieldTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FieldTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  FieldTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The two values share what the other columns leave.
  QHeaderView* header = FieldTable->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  header->setSectionResizeMode(ThisColumn, QHeaderView::Stretch);
  header->setSectionResizeMode(OtherColumn, QHeaderView::Stretch);

  CopyAction = new QAction(tr("&Copy"), this);
  // Shown in the menu; the key itself is taken from the table, which would
  // copy the current cell alone.
  CopyAction->setShortcut(QKeySequence::Copy);
  CopyAction->setShortcutContext(Qt::WidgetShortcut);
  FieldTable->addAction(CopyAction);
  FieldTable->installEventFilter(this);
  FieldTable->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(CopyAction, &QAction::triggered, this, &TCompareForm::CopyActionExecute);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(DifferencesOnlyCheckbox);
  layout->addWidget(FieldTable, 1);
  connect(DifferencesOnlyCheckbox, &QCheckBox::toggled, this, &TCompareForm::ShowRows);
  // Escape closes the window, as it closes a dialog.
  auto* closing = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(closing, &QShortcut::activated, this, &QWidget::close);
  ShowRows();
}

void TCompareForm::ShowRows() {
  const bool differencesOnly = DifferencesOnlyCheckbox->isChecked();
  FieldTable->clearContents();
  FieldTable->setRowCount(0);
  // Dark text on a light mark colour, readable in any colour scheme.
  const QBrush markBackground(QColor(255, 229, 153));
  const QBrush markForeground(Qt::black);
  for (const ComparedField& field : Fields) {
    const bool differs = field.Differs();
    if (differencesOnly && !differs)
      continue;
    const int row = FieldTable->rowCount();
    FieldTable->insertRow(row);
    // The values as every front-end shows them.
    const ComparisonCells shared = CellsOf(field);
    const QString cells[] = {
        differs ? QStringLiteral("\u2260") : QString(),
        Ascii(SectionName(field.This.Section)),
        field.This.Slot ? QString::number(*field.This.Slot) : QString(),
        Ascii(field.This.Label()),
        QString::fromStdString(shared[3]),
        QString::fromStdString(shared[4]),
    };
    for (int column = MarkColumn; column <= OtherColumn; ++column) {
      auto* item = new QTableWidgetItem(cells[column]);
      if (differs) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
        item->setBackground(markBackground);
        item->setForeground(markForeground);
      }
      FieldTable->setItem(row, column, item);
    }
  }
}

QString TCompareForm::SelectedRowsText() const {
  QList<int> rows;
  for (const QModelIndex& index : FieldTable->selectionModel()->selectedRows())
    rows.append(index.row());
  std::sort(rows.begin(), rows.end());
  QString text;
  for (const int row : rows) {
    QStringList cells;
    for (int column = SectionColumn; column <= OtherColumn; ++column)
      cells.append(FieldTable->item(row, column)->text());
    text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
  }
  return text;
}

bool TCompareForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FieldTable && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    CopyActionExecute();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TCompareForm::CopyActionExecute() {
  const QString text = SelectedRowsText();
  if (!text.isEmpty())
    QApplication::clipboard()->setText(text);
}
