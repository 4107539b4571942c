// The Compare window's cells, the same in every front-end.

#include "desktop/comparison_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "report/calibration_record.h"
#include "tests/support/calibration_bytes.h"

namespace {

CalibrationRecord RecordFrom(const CalibrationBytes& bytes) {
  std::array<std::uint8_t, CalibrationRecord::Size> image{};
  std::copy_n(bytes.Bytes.begin(), image.size(), image.begin());
  return CalibrationRecord(image);
}

// The truck names of two files, as the row of the truck name shows them.
ComparisonCells TruckNameCells(const std::string& thisName, const std::string& otherName) {
  const std::vector<ReportField> thisFields =
      ReportFields(RecordFrom(CalibrationBytes().Text(0x00B, thisName)), true);
  const std::vector<ReportField> otherFields =
      ReportFields(RecordFrom(CalibrationBytes().Text(0x00B, otherName)), true);
  for (const ComparedField& field : CompareFields(thisFields, otherFields)) {
    if (field.This.Label() == "Truck Name")
      return CellsOf(field);
  }
  ADD_FAILURE() << "no truck name";
  return {};
}

TEST(ComparisonText, ValuesThatWouldLookAlikeAreToldApart) {
  const std::string p = "\u25A1";
  const struct {
    std::string This;
    std::string Other;
    std::string ThisCell;
    std::string OtherCell;
  } cases[] = {
      {"Rt\x01 7", "Rt\x02 7", "Rt\\x01 7", "Rt\\x02 7"},
      {"Rt\xAD", "Rt\x81", "Rt\\xad", "Rt\\x81"},
      // A no-break space shows as a space, and at the end as nothing.
      {"Salt", "Salt\xA0", "Salt", "Salt\\xa0"},
      {"Sa lt", "Sa\xA0lt", "Sa lt", "Sa\\xa0lt"},
      // Values that look different, or are the same, are shown as the report shows them.
      {"Rt\x01 7", "Rt\x01 8", "Rt" + p + " 7", "Rt" + p + " 8"},
      {"Rt\x01 7", "Rt\\x01 7", "Rt" + p + " 7", "Rt\\x01 7"},
      {"Rt\x01 7", "Rt\x01 7", "Rt" + p + " 7", "Rt" + p + " 7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ThisCell + " / " + c.OtherCell);
    const ComparisonCells cells = TruckNameCells(c.This, c.Other);
    EXPECT_EQ(cells[3], c.ThisCell);
    EXPECT_EQ(cells[4], c.OtherCell);
  }
}

}  // namespace
