#include "report/line_list.h"

#include <gtest/gtest.h>

#include <string>

#include "report/display_text.h"

namespace {

using namespace std::string_literals;

// The joined text is the lines as composed, or as shown, whichever way each
// line was written and wherever its texts came from.
TEST(JoinedLineList, HoldsTheLinesAsComposedOrAsShown) {
  const struct {
    std::string Label;
    std::string Value;
    FileText Source;
  } valueLines[] = {
      {"Metric:", "No", FileText::None},
      {"", "", FileText::None},
      {std::string(40, 'L'), std::string(30, 'v'), FileText::None},
      {std::string(45, 'L'), "7", FileText::None},  // longer than its column: not cut
      {"Log Interval:", std::string(31, '9'), FileText::None},
      {"Truck Name:", "Plow 3\xB0\0x\ty"s, FileText::Value},
      {std::string(41, 'L'), std::string(31, '\xE9'), FileText::Value},
      {"File Name: M\xFCller \x80.cal", "07/03/09 14:05:08", FileText::LabelAndValue},
      {"File Name: " + std::string(50, '\x81'), "", FileText::LabelAndValue},
  };
  // Text already there, as between the reports of several files.
  std::string raw = "\f\n";
  std::string utf8 = "\f\n";
  JoinedLineList rawLines(raw, JoinedLineList::Encoding::Raw);
  JoinedLineList utf8Lines(utf8, JoinedLineList::Encoding::Utf8);
  VectorLineList composed;
  for (LineList* lines : {static_cast<LineList*>(&rawLines), static_cast<LineList*>(&utf8Lines),
                          static_cast<LineList*>(&composed)}) {
    lines->AppendProgramLine(" ");
    for (const auto& line : valueLines)
      lines->AppendValueLine(line.Label, line.Value, line.Source);
    lines->AppendProgramLine("Granular:");
    lines->Append("\x01\xFF"s);
  }

  std::string expectedRaw = "\f\n";
  std::string expectedUtf8 = "\f\n";
  for (const std::string& line : composed.Lines) {
    expectedRaw += line + "\n";
    expectedUtf8 += DisplayTextUtf8(line) + "\n";
  }
  EXPECT_EQ(raw, expectedRaw);
  EXPECT_EQ(utf8, expectedUtf8);
  EXPECT_EQ(composed.Lines[3], std::string(40, 'L') + std::string(30, 'v'));
  EXPECT_EQ(composed.Lines[4], std::string(45, 'L') + std::string(29, ' ') + "7");
}

}  // namespace
