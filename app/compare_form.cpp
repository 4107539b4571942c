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
#include "report/display_text.h"
#include "report/path_text.h"

namespace {

QString ShownName(const std::string& path) {
  return QString::fromStdString(NativeTextAsShown(FileNameOfPath(path)));
}

QString TitleOf(const QString& thisName, const QString& otherName, std::size_t differences) {
  return QStringLiteral("Compare: %1 \u2013 %2 (%3 %4)")
      .arg(thisName, otherName, QString::number(differences),
           differences == 1 ? QStringLiteral("difference") : QStringLiteral("differences"));
}

}  // namespace

TCompareForm::TCompareForm(QWidget* owner, const std::string& thisPath,
                           const std::string& otherPath, std::vector<ComparedField> fields)
    : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("CompareForm"));
  setAttribute(Qt::WA_DeleteOnClose);
  const QString thisName = ShownName(thisPath);
  const QString otherName = ShownName(otherPath);
  Fields = new ComparisonModel(std::move(fields), thisName, otherName, this);
  ShownFields = new DifferencesFilter(Fields, this);
  setWindowTitle(TitleOf(thisName, otherName, Fields->DifferenceCount()));
  resize(760, 520);

  DifferencesOnlyCheckbox = new QCheckBox(tr("Differences only"), this);
  DifferencesOnlyCheckbox->setObjectName(QStringLiteral("DifferencesOnlyCheckbox"));
  DifferencesOnlyCheckbox->setChecked(true);
  ShownFields->SetDifferencesOnly(true);

  FieldTable = new QTableView(this);
  FieldTable->setObjectName(QStringLiteral("FieldTable"));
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
  connect(DifferencesOnlyCheckbox, &QCheckBox::toggled, ShownFields,
          &DifferencesFilter::SetDifferencesOnly);
  // Escape closes the window, as it closes a dialog.
  auto* closing = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(closing, &QShortcut::activated, this, &QWidget::close);
}

QString TCompareForm::SelectedRowsText() const {
  QList<int> rows;
  for (const QModelIndex& index : FieldTable->selectionModel()->selectedRows())
    rows.append(index.row());
  std::sort(rows.begin(), rows.end());
  QString text;
  for (const int row : rows) {
    QStringList cells;
    for (int column = ComparisonModel::SectionColumn; column <= ComparisonModel::OtherColumn;
         ++column)
      cells.append(ShownFields->index(row, column).data().toString());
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
