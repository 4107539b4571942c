// The Compare window's model and its filter, checked by Qt's own model
// tester while the filter changes.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QFont>

#include "app/comparison_model.h"
#include "report/calibration_record.h"
#include "report/report_fields.h"
#include "tests/support/calibration_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

// The two files differ in the text at 0x00B alone, so of all the fields exactly one may count as
// different.
TEST(ComparisonModel, KeepsQtsModelRulesWithAndWithoutTheFilter) {
  const TempDir dir;
  const CalibrationRecord a =
      ReadCalibrationRecord(dir.Write("a.cal", CalibrationBytes().Text(0x00B, "Route 7").Bytes));
  const CalibrationRecord b =
      ReadCalibrationRecord(dir.Write("b.cal", CalibrationBytes().Text(0x00B, "Route 8").Bytes));
  ComparisonModel model(CompareFields(ReportFields(a, true), ReportFields(b, true)),
                        QStringLiteral("a.cal"), QStringLiteral("b.cal"));
  DifferencesFilter filter(&model);
  // A broken rule stops the test where it is broken.
  const QAbstractItemModelTester modelTester(&model,
                                             QAbstractItemModelTester::FailureReportingMode::Fatal);
  // The filter needs its own tester, in place before the first switch: the rows that go and come
  // back below do so in the filter, while the model under it keeps all of its own.
  const QAbstractItemModelTester filterTester(
      &filter, QAbstractItemModelTester::FailureReportingMode::Fatal);

  EXPECT_EQ(model.rowCount(), 278);
  EXPECT_EQ(model.DifferenceCount(), 1u);
  filter.SetDifferencesOnly(true);
  // Stops here on a wrong count, as the checks below read row 0.
  ASSERT_EQ(filter.rowCount(), 1);
  EXPECT_EQ(filter.index(0, ComparisonModel::OtherColumn).data().toString(),
            QStringLiteral("Route 8"));
  EXPECT_TRUE(
      filter.index(0, ComparisonModel::ThisColumn).data(Qt::FontRole).value<QFont>().bold());
  filter.SetDifferencesOnly(false);
  EXPECT_EQ(filter.rowCount(), 278);
  // Row 1 holds a field equal in both files: it gives no font at all, not a plain one, so bold
  // marks differences even with all 278 rows shown.
  EXPECT_FALSE(filter.index(1, ComparisonModel::ThisColumn).data(Qt::FontRole).isValid());
}

}  // namespace
