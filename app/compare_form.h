#pragma once

#include <QString>
#include <QWidget>

#include <string>
#include <vector>

#include "report/field_comparison.h"

class QAction;
class QCheckBox;
class QTableView;
class ComparisonModel;
class DifferencesFilter;

// A window of its own with every field of two calibration files' reports
// side by side: section, slot, label, this file's value text and the
// other's, as the report shows them, the rows that differ marked. The title
// gives the number of differences.
class TCompareForm : public QWidget {
  Q_OBJECT

 public:
  // The paths are the names' bytes, for the title and the column headings.
  // The window belongs to owner, which closes it, but is a window of its own.
  TCompareForm(QWidget* owner, const std::string& thisPath, const std::string& otherPath,
               std::vector<ComparedField> fields);

  // Shows only the rows that differ; on at first.
  QCheckBox* DifferencesOnlyCheckbox;
  // The rows of a ComparisonModel, through the filter of the check box.
  QTableView* FieldTable;
  // Copies the selected rows as shown, without the mark, as RowsText gives
  // them (Ctrl+C, and in the table's context menu).
  QAction* CopyAction;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CopySelectedRows();

  ComparisonModel* Fields;
  DifferencesFilter* ShownFields;
};
