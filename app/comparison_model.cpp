/*
 * Serves the compared fields to a table view and hides equal rows on request. Cell texts are
 * worked out from the stored field at each call. Differs decides the mark, the bold font and the
 * colours as well as which rows the filter keeps, so what is marked and what is shown agree.
 */
#include "app/comparison_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <utility>

#include "app/described_controls.h"
#include "desktop/comparison_text.h"

ComparisonModel::ComparisonModel(std::vector<ComparedField> fields, QString thisName,
                                 QString otherName, QObject* parent)
    : QAbstractTableModel(parent),
      Fields(std::move(fields)),
      ThisName(std::move(thisName)),
      OtherName(std::move(otherName)) {}

int ComparisonModel::rowCount(const QModelIndex& parent) const {
  // A flat table has no rows beneath a cell, so a valid parent gets zero, as Qt expects of table
  // models.
  return parent.isValid() ? 0 : static_cast<int>(Fields.size());
}

int ComparisonModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : CompareWindowDescription::ColumnCount;
}

QVariant ComparisonModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  const bool differs = Differs(index.row());
  switch (role) {
    case Qt::DisplayRole: {
      if (index.column() == MarkColumn)
        return differs ? TextOf(DifferenceMark) : QString();
      const ComparisonCells cells = CellsOf(Field(index.row()));
      // The cells leave out the mark, hence the shift by one: column 1 reads cells[0].
      return QString::fromStdString(cells[static_cast<std::size_t>(index.column() - 1)]);
    }
    case Qt::FontRole:
      if (differs) {
        // Only the weight is set on this font; Qt's standard delegate takes the rest from the
        // view's own font.
        QFont font;
        font.setBold(true);
        return font;
      }
      return {};
    case Qt::BackgroundRole:
      return differs ? QVariant(QBrush(ColourOf(CompareWindowDescription::MarkColour)))
                     : QVariant();
    case Qt::ForegroundRole:
      return differs ? QVariant(QBrush(ColourOf(CompareWindowDescription::MarkTextColour)))
                     : QVariant();
    default:
      return {};
  }
}

QVariant ComparisonModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QAbstractTableModel::headerData(section, orientation, role);
  if (section == ThisColumn)
    return ThisName;
  if (section == OtherColumn)
    return OtherName;
  // The lower bound matters because the cast would turn a section of -1 into a huge index.
  if (section >= 0 && section < ThisColumn)
    return TextOf(CompareWindowDescription::ColumnHeadings[static_cast<std::size_t>(section)]);
  return QString();
}

bool ComparisonModel::Differs(int row) const {
  return Field(row).Differs();
}

const ComparedField& ComparisonModel::Field(int row) const {
  // The row must lie within 0 to rowCount() - 1 and be the model's own, not the filter's. The
  // reference lasts no longer than the model.
  return Fields[static_cast<std::size_t>(row)];
}

std::size_t ComparisonModel::DifferenceCount() const {
  return ::DifferenceCount(Fields);
}

DifferencesFilter::DifferencesFilter(ComparisonModel* source, QObject* parent)
    : QSortFilterProxyModel(parent), Source(source) {
  setSourceModel(source);
}

void DifferencesFilter::SetDifferencesOnly(bool differencesOnly) {
  DifferencesOnly = differencesOnly;
  // Makes the proxy ask filterAcceptsRow again, so it must follow the assignment; without it the
  // view would keep its old rows.
  invalidateRowsFilter();
}

bool DifferencesFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  return !DifferencesOnly || Source->Differs(sourceRow);
}
