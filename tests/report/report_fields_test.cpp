/*
 * Checks that the list of typed fields and the printed report agree. One test walks the golden
 * reports line by line and rebuilds each value line from the next field, with a table of line
 * ranges telling which section and slot that field must have. The other looks up chosen fields of
 * the rich fixture by section, slot and label and compares their typed values.
 */
#include "report/report_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "report/report_composition.h"
#include "tests/report/rich_fixture.h"

namespace {

CalibrationRecord RecordFrom(const CalibrationBytes& bytes) {
  std::array<std::uint8_t, CalibrationRecord::Size> image{};
  std::copy_n(bytes.Bytes.begin(), image.size(), image.begin());
  return CalibrationRecord(image);
}

// Binary mode keeps a carriage return in the line, where it would show as a difference. A file
// that does not open gives an empty list, which the caller's check of the line count catches.
std::vector<std::string> GoldenLines(const std::string& name) {
  std::ifstream in(std::string(GOLDEN_DIR) + "/" + name, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// Where the report's value lines after line 1 stand: lines First to Last
// (counted from 1), and in the material sections entries of LinesPerEntry
// lines, the last of them a separator.
struct ReportPart {
  std::size_t First;
  std::size_t Last;
  ReportSection Section;
  std::string_view Name;
  // Zero for sections without repeated entries; it must be tested before dividing by it.
  std::size_t LinesPerEntry;
};

// The ranges must ascend, because the test takes the fields in this order. Each material range
// holds ten whole entries: 110 to 199 is 90 lines, or 10 times 9.
constexpr ReportPart Parts[] = {
    {3, 3, ReportSection::Truck, "Truck", 0},
    {7, 25, ReportSection::System, "System", 0},
    {29, 42, ReportSection::Auger, "Auger", 0},
    {46, 70, ReportSection::Spinner, "Spinner", 0},
    {74, 86, ReportSection::Prewet, "Prewet", 0},
    {90, 104, ReportSection::AntiIce, "Anti-Ice", 0},
    {106, 106, ReportSection::Speedo, "Speedo", 0},
    {110, 199, ReportSection::GranularMaterial, "Granular", 9},
    {203, 262, ReportSection::PrewetMaterial, "Prewet material", 6},
    {266, 335, ReportSection::AntiIceMaterial, "Anti-Ice material", 7},
};

TEST(ReportFields, EveryValueLineOfTheGoldenReportsHasItsFieldInOrder) {
  const struct {
    CalibrationBytes Bytes;
    bool WithMaterials;
    std::string Golden;
  } cases[] = {
      {CalibrationBytes(), false, "all_zero_report.txt"},
      {CalibrationBytes(), true, "all_zero_materials_report.txt"},
      {RichFixture(), true, "rich_materials_report.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Golden);
    const std::vector<ReportField> fields = ReportFields(RecordFrom(c.Bytes), c.WithMaterials);
    const std::vector<std::string> lines = GoldenLines(c.Golden);
    // A wrong count ends the test here, since the search below starts at begin() + 1, which an
    // empty list does not have.
    ASSERT_EQ(lines.size(), c.WithMaterials ? 335u : 106u);
    // Every value line is at least 70 characters long, and no other line is.
    const auto valueLines = std::count_if(
        lines.begin() + 1, lines.end(), [](const std::string& line) { return line.size() >= 70; });
    EXPECT_EQ(fields.size(), static_cast<std::size_t>(valueLines));

    // Runs on across all parts and advances on value lines only, so a missing or extra field
    // shifts the comparisons after it.
    std::size_t next = 0;
    for (const ReportPart& part : Parts) {
      for (std::size_t line = part.First; line <= part.Last && line <= lines.size(); ++line) {
        SCOPED_TRACE("line " + std::to_string(line));
        const std::size_t inEntry =
            part.LinesPerEntry ? (line - part.First) % part.LinesPerEntry : 0;
        if (part.LinesPerEntry && inEntry == part.LinesPerEntry - 1) {
          EXPECT_EQ(lines[line - 1], " ");
          continue;
        }
        ASSERT_LT(next, fields.size());
        const ReportField& field = fields[next++];
        EXPECT_EQ(ReportLine(field.PrintedLabel, field.Text.View()), lines[line - 1]);
        EXPECT_EQ(field.Section, part.Section);
        EXPECT_EQ(SectionName(field.Section), part.Name);
        const std::optional<int> slot =
            part.LinesPerEntry
                ? std::optional<int>(static_cast<int>((line - part.First) / part.LinesPerEntry + 1))
                : std::nullopt;
        EXPECT_EQ(field.Slot, slot);
      }
    }
    EXPECT_EQ(next, fields.size());
  }
}

// Returns the first match, or null when there is none. The pointer goes into the caller's vector
// and holds only while that vector lives unchanged. The slot is part of the key because a label
// such as "Name" occurs in several material entries.
const ReportField* FindField(const std::vector<ReportField>& fields, ReportSection section,
                             std::optional<int> slot, std::string_view label) {
  const auto found = std::find_if(fields.begin(), fields.end(), [&](const ReportField& field) {
    return field.Section == section && field.Slot == slot && field.Label() == label;
  });
  return found == fields.end() ? nullptr : &*found;
}

TEST(ReportFields, CarryTheirTypedValues) {
  using enum ReportSection;
  using enum ValueKind;
  const std::vector<ReportField> fields = ReportFields(RecordFrom(RichFixture()), true);
  const struct {
    ReportSection Section;
    std::optional<int> Slot;
    std::string_view Label;
    ValueKind Kind;
    std::int64_t Number;
    // A Decimal keeps the stored integer and says where the point goes: 1234 with one decimal is
    // shown as 123.4.
    int Decimals;
    // False when the table has no text for the number, as with 7 in a No/Yes field: the text is
    // "Unknown (7)" and Number keeps the 7.
    bool HasEntry;
    std::string_view Text;
  } cases[] = {
      {Truck, {}, "Truck Name", FreeText, 0, 0, true, "Route 7 Plow"},
      {System, {}, "Metric", YesNo, 1, 0, true, "Yes"},
      {System, {}, "Password No Speedo Mode", YesNo, 0, 0, true, "No"},
      {System, {}, "Allow Wet Fail Override", YesNo, 7, 0, false, "Unknown (7)"},
      {System, {}, "Blast Mode", TableText, 2, 0, true, "Momentary"},
      {System, {}, "Offrate Deadband", Integer, 5, 0, true, "5 %"},
      {System, {}, "Prewet Tank Capacity", Integer, -1, 0, true, "-1"},
      {System, {}, "Subnet Mask", FreeText, 0, 0, true, "255.255.255.0"},
      {Auger, {}, "Maximum Trim PWM", Integer, 65535, 0, true, "65535"},
      {Auger, {}, "Default Pulses Per Pound", Decimal, 1234, 1, true, "123.4"},
      {Auger, {}, "Auger Rate In Pounds Per", TableText, 1, 0, true, "Lane-Mile"},
      {Spinner, {}, "3 Lane Blast PPM", Integer, INT32_MIN, 0, true, "-2147483648"},
      {Spinner, {}, "Dirovan Overdrive", Integer, -50, 0, true, "-50 %"},
      {AntiIce, {}, "Device Has Sensor", YesNo, 2, 0, false, "Unknown (2)"},
      {Speedo, {}, "Speedo Setting:  Pulses Per Mile", Integer, 32000, 0, true, "32000"},
      {GranularMaterial, 1, "PWM-t Per Pound", Decimal, -5, 1, true, "-0.5"},
      {GranularMaterial, 4, "Name", FreeText, 0, 0, true, "Salt/Sand"},
      {GranularMaterial, 4, "Pulses Per Pound", Decimal, INT32_MIN, 1, true, "-214748364.8"},
      {PrewetMaterial, 1, "Minimum Rate", Decimal, 25, 1, true, "2.5"},
      {AntiIceMaterial, 4, "Minimum Rate", Integer, 65535, 0, true, "65535"},
      {AntiIceMaterial, 10, "Name", FreeText, 0, 0, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(SectionName(c.Section)) + " / " + std::string(c.Label));
    const ReportField* field = FindField(fields, c.Section, c.Slot, c.Label);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Value.Kind, c.Kind);
    EXPECT_EQ(field->Value.Number, c.Number);
    EXPECT_EQ(field->Value.Decimals, c.Decimals);
    EXPECT_EQ(field->Value.HasEntry, c.HasEntry);
    EXPECT_EQ(field->Text.View(), c.Text);
    EXPECT_EQ(field->IsFromFileText(), c.Kind == FreeText);
  }
}

}  // namespace
