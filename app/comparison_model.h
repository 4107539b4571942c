#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QString>

#include <vector>

#include "desktop/compare_window_description.h"
#include "report/field_comparison.h"

// Every field of two reports side by side, a row each in the report's order,
// in the Compare window's columns: the difference mark where the values
// differ, then the cells as every front-end shows them. The rows that
// differ are bold on the mark colour.
class ComparisonModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  using enum CompareWindowDescription::Column;

  // The two value columns are headed with the files' names.
  ComparisonModel(std::vector<ComparedField> fields, QString thisName, QString otherName,
                  QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  bool Differs(int row) const;
  std::size_t DifferenceCount() const;
  const ComparedField& Field(int row) const;

 private:
  std::vector<ComparedField> Fields;
  QString ThisName;
  QString OtherName;
};

// The rows of a ComparisonModel, or only those that differ.
class DifferencesFilter final : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit DifferencesFilter(ComparisonModel* source, QObject* parent = nullptr);
  void SetDifferencesOnly(bool differencesOnly);

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  ComparisonModel* Source;
  bool DifferencesOnly = false;
};
