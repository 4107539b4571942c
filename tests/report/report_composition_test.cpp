/*
 * Checks the composed report from the record's bytes up to the finished text. CalibrationBytes
 * sets stored values at their offsets, RecordOf turns them into a record, and Compose gives the
 * report lines, which the tests pick by index. Other tests hold the ways of producing a report
 * against each other, or go through ShowCalibrationFile with a real file. A report line is a label
 * padded to 40 characters and a value padded on the left to 30, and many expectations are built
 * from that.
 */
#include "report/report_composition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

#include "report/file_info.h"
#include "report/report_text.h"
#include "report/text_format.h"
#include "tests/report/recording_line_list.h"
#include "tests/report/rich_fixture.h"
#include "tests/support/calibration_bytes.h"
#include "tests/support/sample_files.h"
#include "tests/support/temp_dir.h"

// These tests run with TZ=UTC and LC_ALL=C.
namespace {

using namespace std::string_literals;

constexpr std::int64_t July3rd2009At140509 = 1246629909;  // 2009-07-03 14:05:09 UTC

CalibrationRecord RecordOf(const CalibrationBytes& bytes) {
  std::array<std::uint8_t, 2048> image{};
  // Takes exactly 2048 bytes, so the source must hold at least that many.
  std::copy_n(bytes.Bytes.begin(), 2048, image.begin());
  return CalibrationRecord(image);
}

// count records of random bytes, the same for the same seed.
void AddRandomRecords(std::vector<CalibrationBytes>& records, unsigned seed, int count) {
  std::mt19937 random(seed);
  // Drawn as int and narrowed below, since the standard does not define this distribution for
  // 8-bit types. Both bounds are included, so 255 can occur.
  std::uniform_int_distribution<int> anyByte(0, 255);
  for (int n = 0; n < count; ++n) {
    CalibrationBytes& bytes = records.emplace_back();
    for (std::uint8_t& byte : bytes.Bytes)
      byte = static_cast<std::uint8_t>(anyByte(random));
  }
}

std::vector<std::string> Compose(const CalibrationBytes& bytes, bool showMaterials) {
  VectorLineList lines;
  AddReportLines(RecordOf(bytes), "f.cal", "07/03/09 14:05:08", showMaterials, lines);
  return lines.Lines;
}

// Cuts off the 40-character label column and keeps the value with its padding, hence the
// PadLeft(30, ...) in the comparisons. This holds only for labels of at most 40 characters; a line
// shorter than 40 makes substr throw.
std::string ValueOf(const std::string& line) {
  return line.substr(40);
}

// Binary mode keeps line ends as stored, so they are compared too. A file that cannot be opened
// gives an empty text, and the comparison with the report then fails.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\n";
  return text;
}

// The golden reports were checked line by line against the file layout and
// renderings; any change to a character of the report shows here. Run with
// TRELVANE_UPDATE_GOLDEN=1 to write them anew after a deliberate change.
TEST(ReportComposition, MatchesTheGoldenReports) {
  const TempDir dir;
  const struct {
    std::string Name;
    CalibrationBytes Bytes;
    bool ShowMaterials;
    std::string Golden;
  } cases[] = {
      {"zero.cal", CalibrationBytes(), false, "all_zero_report.txt"},
      {"zero.cal", CalibrationBytes(), true, "all_zero_materials_report.txt"},
      {"Route7.cal", RichFixture(), true, "rich_materials_report.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Golden);
    const std::string path = dir.Write(c.Name, c.Bytes.Bytes);
    SetModificationTime(path, July3rd2009At140509);
    VectorLineList lines;
    ShowCalibrationFile(path, c.ShowMaterials, lines);
    const std::string golden = std::string(GOLDEN_DIR) + "/" + c.Golden;
    // The variable only has to be set; its value is not looked at. The temporary stream is closed
    // at the end of the statement, so the comparison below reads the complete new file and a run
    // that updates compares the report with itself.
    if (std::getenv("TRELVANE_UPDATE_GOLDEN") != nullptr)
      std::ofstream(golden, std::ios::binary) << Joined(lines.Lines);
    EXPECT_EQ(Joined(lines.Lines), ReadWhole(golden));
  }
}

// The report's lines are written straight from the record, field by field;
// the field list that the other renderings use must give the same lines, so
// that both keep the field model's labels and order.
TEST(ReportComposition, WrittenFromTheRecordItIsTheRenderingOfTheFieldList) {
  std::vector<CalibrationBytes> records = {CalibrationBytes(), RichFixture()};
  AddRandomRecords(records, 23, 200);
  for (const CalibrationBytes& bytes : records) {
    for (const bool showMaterials : {false, true}) {
      const CalibrationRecord record = RecordOf(bytes);
      VectorLineList fromFields;
      fromFields.Append("line 1");
      AddFieldLines(ReportFields(record, showMaterials), fromFields);
      VectorLineList fromRecord;
      AddReportLines(record, "f.cal", "07/03/09 14:05:08", showMaterials, fromRecord);
      fromRecord.Lines.front() = "line 1";
      ASSERT_EQ(fromRecord.Lines, fromFields.Lines);
    }
  }
}

// The command line writes the report from a blank text laid out once,
// filling in the values: the bytes must be those of the lines composed one
// by one, as composed and as shown, after text already there.
TEST(ReportComposition, TheLaidOutTextIsTheLinesComposed) {
  std::vector<CalibrationBytes> records = {CalibrationBytes(), RichFixture()};
  for (const SampleFile& sample : SampleFiles())
    records.emplace_back().Bytes = sample.Bytes;
  // Every text field at its longest, of bytes that grow most when shown, and
  // numbers at the edges of how they are written.
  CalibrationBytes& widest = records.emplace_back();
  // Fills the whole record, so numbers and table bytes take this value too until the calls below
  // overwrite some of them.
  std::fill(widest.Bytes.begin(), widest.Bytes.end(), std::uint8_t{0x81});
  // The values lie where the number of digits changes or a type ends: 99999 against 100000, 65535
  // as the largest 16-bit value, -1 for a sign and 9 for a single digit.
  widest.U16(0x02E, 10000).U16(0x05A, 65535).I32(0x518, 100000);
  widest.I32(MaterialOffset(1) + 9, 99999).I32(MaterialOffset(1) + 23, 100000);
  widest.I32(MaterialOffset(2) + 9, -1).I32(MaterialOffset(2) + 23, 9);
  // Must come after the last use of widest: adding records can move the vector's storage and leave
  // that reference dangling.
  AddRandomRecords(records, 29, 300);
  for (const CalibrationBytes& bytes : records) {
    const CalibrationRecord record = RecordOf(bytes);
    for (const bool showMaterials : {false, true}) {
      for (const auto encoding : {JoinedLineList::Encoding::Raw, JoinedLineList::Encoding::Utf8}) {
        std::string composed = "\f\n";
        JoinedLineList lines(composed, encoding);
        AddReportLines(record, "M\xFCller.cal", "07/03/09 14:05:08", showMaterials, lines);
        std::string laidOut = "\f\n";
        AppendReportText(laidOut, record, "M\xFCller.cal", "07/03/09 14:05:08", showMaterials,
                         encoding);
        // Stops at the first difference, since one fault could otherwise repeat over hundreds of
        // records.
        ASSERT_EQ(laidOut, composed);
      }
    }
  }
}

// Labels and headings keep their line numbers whatever is stored, which the other tests rely on
// when they pick lines by index. The materials add 229 lines to the 106, and the last of them is a
// single blank.
TEST(ReportComposition, HasAFixedShapeWhateverTheContent) {
  for (const bool showMaterials : {false, true}) {
    for (const CalibrationBytes& bytes : {CalibrationBytes(), RichFixture()}) {
      const std::vector<std::string> lines = Compose(bytes, showMaterials);
      // An assertion that ends the test, because the indexes below need lines of this number.
      ASSERT_EQ(lines.size(), showMaterials ? 335u : 106u);
      EXPECT_EQ(lines[4], "System Settings:");
      // Only the label is compared, as the value differs between the two records.
      EXPECT_EQ(lines[105].substr(0, 40), PadRight(40, "Speedo Setting:  Pulses Per Mile"));
      EXPECT_EQ(lines.back(), showMaterials ? " " : lines[105]);
      if (showMaterials) {
        EXPECT_EQ(lines[107], "Granular:");
        EXPECT_EQ(lines[200], "Prewet:");
        EXPECT_EQ(lines[263], "Anti-Ice:");
      }
    }
  }
}

TEST(ReportComposition, ValueRenderings) {
  CalibrationBytes b = RichFixture();
  const std::vector<std::string> lines = Compose(b, true);
  const struct {
    std::size_t Line;  // from 1
    std::string Label;
    std::string Value;
  } cases[] = {
      {3, "Truck Name:", "Route 7 Plow"},
      {7, "Metric:", "Yes"},
      {13, "Allow Wet Fail Override:", "Unknown (7)"},
      {14, "Blast Mode:", "Momentary"},
      {17, "Offrate Deadband:", "5 %"},
      {21, "Prewet Tank Capacity:", "-1"},
      {23, "IP Address:", "10.0.0.1"},
      {25, "Log Interval:", "9029"},
      {38, "Unseat Drive Percent:", "80"},
      {40, "Default Pulses Per Pound:", "123.4"},
      {41, "Default PWM-t Per Pound:", "0.5"},
      {42, "Auger Rate In Pounds Per:", "Lane-Mile"},
      {57, "Dirovan:", "Yes"},
      {68, "Dirovan Overdrive:", "-50 %"},
      {70, "Dirovan Impeller Diameter:", "18.5"},
      {106, "Speedo Setting:  Pulses Per Mile", "32000"},
      {110, "Name:", "Salt"},
      {111, "Minimum Rate:", "25"},
      {116, "Pulses Per Pound:", "123.4"},
      {117, "PWM-t Per Pound:", "-0.5"},
      {204, "Minimum Rate:", "2.5"},  // prewet renders rates in tenths
      {267, "Minimum Rate:", "25"},
  };
  for (const auto& c : cases) {
    // Table lines count from 1 and the vector from 0. With at, a number past the end throws
    // instead of reading outside the vector.
    const std::string& line = lines.at(c.Line - 1);
    // Compares the whole line, so the padding and the label are checked along with the value.
    EXPECT_EQ(line, PadRight(40, c.Label) + PadLeft(30, c.Value)) << "line " << c.Line;
  }
}

TEST(ReportComposition, OverdriveCodes) {
  const struct {
    std::uint8_t Stored;
    const char* Shown;
  } cases[] = {{0, "0 %"}, {100, "100 %"}, {101, "-1 %"}, {150, "-50 %"}, {255, "-155 %"}};
  for (const auto& c : cases)
    EXPECT_EQ(ValueOf(Compose(CalibrationBytes().U8(0x0A9, c.Stored), false)[67]),
              PadLeft(30, c.Shown));
}

// For offsets 0x008 and 0x029 the cases take a value that has a text and the next one, which has
// none: 2 is "Momentary" and 3 becomes "Unknown (3)".
TEST(ReportComposition, TableBytesWithoutAnEntryShowTheStoredNumber) {
  const struct {
    std::size_t Offset;
    std::uint8_t Stored;
    std::size_t Line;
    const char* Shown;
  } cases[] = {
      {0x008, 1, 7, "Yes"},
      {0x008, 2, 7, "Unknown (2)"},
      {0x029, 2, 14, "Momentary"},
      {0x029, 3, 14, "Unknown (3)"},
      {0x06B, 255, 42, "Unknown (255)"},
      {0x048, 9, 29, "Unknown (9)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ValueOf(Compose(CalibrationBytes().U8(c.Offset, c.Stored), false)[c.Line - 1]),
              PadLeft(30, c.Shown));
}

TEST(ReportComposition, SpinnerLaneLinesRereadTheSpinnerDevice) {
  CalibrationBytes b;
  // Four different values, so a lane line that read the wrong one of them would not match its
  // device line.
  b.U16(0x08A, 1234).U16(0x08C, 65535).I32(0x08E, -42).I32(0x092, 99999);
  const std::vector<std::string> lines = Compose(b, false);
  // Device lines 48 to 51 against lane lines 58, 59, 64 and 65.
  EXPECT_EQ(ValueOf(lines[57]), ValueOf(lines[47]));  // 1 Lane Normal PWM = Minimum Trim PWM
  EXPECT_EQ(ValueOf(lines[58]), ValueOf(lines[48]));  // 1 Lane Normal PPM = Minimum Trim PPM
  EXPECT_EQ(ValueOf(lines[63]), ValueOf(lines[49]));  // 3 Lane Blast PWM = Maximum Trim PWM
  EXPECT_EQ(ValueOf(lines[64]), ValueOf(lines[50]));  // 3 Lane Blast PPM = Maximum Trim PPM
  // Equal lines could both be wrong, so the first and last values are also checked against what
  // was stored.
  EXPECT_EQ(ValueOf(lines[57]), PadLeft(30, "1234"));
  EXPECT_EQ(ValueOf(lines[64]), PadLeft(30, "99999"));
}

TEST(ReportComposition, TextsKeepInnerControlBytesAndLongPartsAreNotCut) {
  CalibrationBytes b;
  // The s suffix keeps the text's full length of 7; as a plain literal it would end at the null
  // byte.
  b.Text(0x00B, "AB\0CD\tE"s);
  const std::vector<std::string> lines = Compose(b, false);
  EXPECT_EQ(lines[2], PadRight(40, "Truck Name:") + PadLeft(30, "AB\0CD\tE"s));
  // 40 for the label and 30 for the value: the null and the tab count as one character each in the
  // padding.
  EXPECT_EQ(lines[2].size(), 70u);

  VectorLineList longName;
  // "File Name: " has 11 characters, so the label is 11 + 35 = 46 long; uncut, with the 30 of the
  // value, it makes 76.
  AddReportLines(CalibrationRecord(), std::string(35, 'n'), "07/03/09 14:05:08", false, longName);
  EXPECT_EQ(longName.Lines[0].size(), 76u);  // a 46-character label, not padded
  VectorLineList fitting;
  // 11 + 29 = 40 fills the label column exactly: the longest name that still leaves the value in
  // its place.
  AddReportLines(CalibrationRecord(), std::string(29, 'n'), "07/03/09 14:05:08", false, fitting);
  EXPECT_EQ(fitting.Lines[0],
            "File Name: " + std::string(29, 'n') + PadLeft(30, "07/03/09 14:05:08"));
}

TEST(ShowCalibrationFile, AppendsInOneUpdateAndNamesTheFileInLineOne) {
  const TempDir dir;
  const std::string path = dir.Write("Truck 12.cal", CalibrationBytes().Bytes);
  SetModificationTime(path, July3rd2009At140509);
  RecordingLineList lines;
  ShowCalibrationFile(path, false, lines);
  // One bracket, closed again. RecordingLineList itself checks that each line arrives while the
  // depth is 1.
  EXPECT_EQ(lines.Begins, 1);
  EXPECT_EQ(lines.Depth, 0);
  ASSERT_EQ(lines.Lines.size(), 106u);
  EXPECT_EQ(lines.Lines[0],
            PadRight(40, "File Name: Truck 12.cal") + PadLeft(30, "07/03/09 14:05:08"));
}

TEST(ShowCalibrationFile, AFailureAddsNoLine) {
  const TempDir dir;
  // The file is empty as well as too old; the date error is the one expected.
  const std::string old = dir.Write("old.cal", {});
  // One second before 1980 begins, the latest time that is still too early to convert.
  SetModificationTime(old, 315532799);  // 1979-12-31 23:59:59 UTC
  const struct {
    std::string Path;
    std::string Message;
  } cases[] = {
      {dir / "vanished.cal", "Invalid argument to date encode"},
      {old, "Invalid argument to date encode"},
      {dir.Path.string(), "Invalid argument to date encode"},
  };
  for (const auto& c : cases) {
    RecordingLineList lines;
    try {
      ShowCalibrationFile(c.Path, true, lines);
      ADD_FAILURE() << "no error for " << c.Path;
    } catch (const std::exception& error) {
      // The expected message is a std::string, so this compares the text and not the pointers.
      EXPECT_EQ(error.what(), c.Message);
    }
    // Begins is checked because Depth would be 0 again after an update that was opened and closed
    // without lines.
    EXPECT_EQ(lines.Begins, 0);
    EXPECT_TRUE(lines.Lines.empty());
  }
}

}  // namespace
