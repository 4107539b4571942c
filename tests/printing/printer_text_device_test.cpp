#include "printing/printer_text_device.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "tests/printing/recording_print_surface.h"

namespace {

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

// Opens a device on the surface, writes the text and closes the device.
void Print(RecordingPrintSurface& surface, std::u32string_view text) {
  PrinterTextDevice device;
  device.Open(surface, U"Dezezuvo Trelvane");
  device.Write(text);
  device.Close();
}

// As the Print command does: each line followed by carriage return and line feed.
void PrintLines(RecordingPrintSurface& surface, const std::vector<std::u32string>& lines) {
  PrinterTextDevice device;
  device.Open(surface, U"Dezezuvo Trelvane");
  for (const auto& line : lines) {
    device.Write(line);
    device.Write(U"\r\n");
  }
  device.Close();
}

std::u32string WithoutControls(std::u32string_view text) {
  std::u32string result;
  for (const char32_t c : text) {
    if (c != U'\t' && c != U'\r' && c != U'\n' && c != U'\f')
      result += c;
  }
  return result;
}

// Characters are 10 wide and 10 high, so a line with text advances by 12 and
// ten characters fill the 100-wide page. A line without text advances by the
// cell height, 7. 'W' is wider than the page and 'T' is 20 high.
RecordingPrintSurface NarrowPage() {
  RecordingPrintSurface surface;
  surface.Width = 100;
  surface.CharWidths[U'W'] = 150;
  surface.CharHeights[U'T'] = 20;
  return surface;
}

TEST(PrinterTextDevice, LaysOutLinesAndControlCharacters) {
  const struct {
    const char* Name;
    std::u32string_view Text;
    std::vector<DrawnRun> Expected;
  } cases[] = {
      {"carriage return keeps the position",
       U"ab\rcd\r\nef",
       {{0, 0, 0, U"ab"}, {0, 20, 0, U"cd"}, {0, 0, 12, U"ef"}}},
      {"form feed inside a line keeps the line height",
       U"T\fcd\r\nef",
       {{0, 0, 0, U"T"}, {1, 0, 0, U"cd"}, {1, 0, 22, U"ef"}}},
      {"a tab beyond the right limit starts a new line",
       U"abcdefghi\t\r\nb",
       {{0, 0, 0, U"abcdefghi"}, {0, 0, 19, U"b"}}},
      {"empty line advances by the cell height",
       U"a\r\n\r\nb",
       {{0, 0, 0, U"a"}, {0, 0, 19, U"b"}}},
      {"separator lines of one space advance like text",
       U" \r\n \r\nb",
       {{0, 0, 0, U" "}, {0, 0, 12, U" "}, {0, 0, 24, U"b"}}},
      {"a higher run raises the line height",
       U"a\rT\r\nb",
       {{0, 0, 0, U"a"}, {0, 10, 0, U"T"}, {0, 0, 22, U"b"}}},
      {"a lower run keeps the line height",
       U"T\ra\r\nb",
       {{0, 0, 0, U"T"}, {0, 10, 0, U"a"}, {0, 0, 22, U"b"}}},
      {"a wide line splits between characters onto the next lines",
       U"abcdefghijklmnopqrstuvwxy\r\nz",
       {{0, 0, 0, U"abcdefghij"},
        {0, 0, 12, U"klmnopqrst"},
        {0, 0, 24, U"uvwxy"},
        {0, 0, 36, U"z"}}},
      {"a run that starts within a line splits where the width runs out",
       U"ab\rcdefghijkl",
       {{0, 0, 0, U"ab"}, {0, 20, 0, U"cdefghij"}, {0, 0, 12, U"kl"}}},
      {"a run of which nothing fits goes on at the start of the next line",
       U"abcdefghij\rk",
       {{0, 0, 0, U"abcdefghij"}, {0, 0, 12, U"k"}}},
      {"a character wider than the page is drawn alone on its own line",
       U"aWb\r\nc",
       {{0, 0, 0, U"a"}, {0, 0, 12, U"W"}, {0, 0, 24, U"b"}, {0, 0, 36, U"c"}}},
      {"a character wider than the page ends a run",
       U"aW\r\nb",
       {{0, 0, 0, U"a"}, {0, 0, 12, U"W"}, {0, 0, 24, U"b"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    RecordingPrintSurface surface = NarrowPage();
    Print(surface, c.Text);
    EXPECT_EQ(surface.Draws, c.Expected);
  }
}

TEST(PrinterTextDevice, AdvancesByTheWidthOfWholeRuns) {
  // Kerning makes each run 4 narrower than its characters: 11 characters
  // measure 106 and do not fit, 10 measure 96 and do.
  RecordingPrintSurface surface = NarrowPage();
  surface.RunExtraWidth = -4;
  Print(surface, U"abcdefghijk\rz");
  const std::vector<DrawnRun> expected = {
      {0, 0, 0, U"abcdefghij"}, {0, 0, 12, U"k"}, {0, 6, 12, U"z"}};
  EXPECT_EQ(surface.Draws, expected);
}

TEST(PrinterTextDevice, TabsGoToTheNextStopBeyondXPlusOne) {
  // 'p' sets the position before the tab; the zero-wide '|' then shows where the tab went.
  const struct {
    std::int32_t AverageWidth;
    std::int32_t PositionBefore;
    std::int32_t PageWidth;
    std::int32_t X;
  } cases[] = {
      {10, 0, 1000, 80},        // stops every 80
      {10, 78, 1000, 80},       // 80 is beyond 78 + 1
      {10, 79, 1000, 160},      // 80 is not beyond 79 + 1
      {10, 80, 1000, 160},      // a tab on a stop goes on to the next
      {10, 72, 80, 80},         // on the right limit is still within the line
      {8200, 0, 100000, 64},    // 8 x 8200 wraps around to a stop width of 64
      {8192, 5, 100000, 8197},  // stop width 0: one average character on
      {0, 30, 1000, 30},        // stop width 0 and no average width: no move
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "average width " << c.AverageWidth << ", from x " << c.PositionBefore);
    RecordingPrintSurface surface;
    surface.Width = c.PageWidth;
    surface.Metrics.AverageCharWidth = c.AverageWidth;
    surface.CharWidths[U'p'] = c.PositionBefore;
    surface.CharWidths[U'|'] = 0;
    Print(surface, U"p\t|");
    ASSERT_EQ(surface.Draws.size(), 2u);
    EXPECT_EQ(surface.Draws.back(), (DrawnRun{0, c.X, 0, U"|"}));
  }
}

TEST(PrinterTextDevice, PageHoldsFiftyNineLinesOfHeight98) {
  // Each line advances by 98 + 2; a page break comes once y passes 6000 - 2 x 100.
  RecordingPrintSurface surface;
  surface.TextHeight = 98;
  PrintLines(surface, std::vector<std::u32string>(60, U"line"));
  ASSERT_EQ(surface.Draws.size(), 60u);
  for (std::size_t i = 0; i < 59; ++i)
    EXPECT_EQ(surface.Draws[i], (DrawnRun{0, 0, static_cast<std::int32_t>(100 * i), U"line"}))
        << "line " << i + 1;
  EXPECT_EQ(surface.Draws[59], (DrawnRun{1, 0, 0, U"line"}));
}

TEST(PrinterTextDevice, LastLineThatFitsLeavesAnEmptyPage) {
  RecordingPrintSurface surface;
  surface.TextHeight = 98;
  PrintLines(surface, std::vector<std::u32string>(59, U"line"));
  EXPECT_EQ(surface.Draws.back(), (DrawnRun{0, 0, 5800, U"line"}));
  EXPECT_EQ(surface.Page, 1);  // started by the last line feed, and left empty
  EXPECT_EQ(surface.JobsEnded, 1);
}

TEST(PrinterTextDevice, EmptyLinesBreakThePageOnlyBeyondTheFullBottomLimit) {
  // Nothing drawn means a recorded line height of 0, so y is compared with
  // the whole printable height.
  const struct {
    std::size_t EmptyLines;
    DrawnRun Expected;
  } cases[] = {
      {2, {0, 0, 100, U"x"}},
      {3, {1, 0, 0, U"x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.EmptyLines);
    RecordingPrintSurface surface;
    surface.Height = 100;
    surface.Metrics.CellHeight = 50;
    std::vector<std::u32string> lines(c.EmptyLines, U"");
    lines.push_back(U"x");
    PrintLines(surface, lines);
    ASSERT_EQ(surface.Draws.size(), 1u);
    EXPECT_EQ(surface.Draws[0], c.Expected);
  }
}

TEST(PrinterTextDevice, OpenBeginsTheJobAndCloseEndsItOnce) {
  RecordingPrintSurface surface = NarrowPage();
  PrinterTextDevice device;
  device.Write(U"not open");  // nothing to print on yet
  device.Close();
  EXPECT_EQ(surface.JobsBegun, 0);

  device.Open(surface, U"Dezezuvo Trelvane");
  EXPECT_EQ(surface.Title, U"Dezezuvo Trelvane");
  device.Write(U"ab");
  device.Write(U"cd");  // text without a line end is printed all the same
  device.Close();
  device.Close();
  device.Write(U"after");
  EXPECT_EQ(surface.JobsBegun, 1);
  EXPECT_EQ(surface.JobsEnded, 1);
  const std::vector<DrawnRun> expected = {{0, 0, 0, U"ab"}, {0, 20, 0, U"cd"}};
  EXPECT_EQ(surface.Draws, expected);
}

TEST(PrinterTextDevice, DrawsEveryCharacterOnceWhateverTheMetrics) {
  const struct {
    std::int32_t Width, Height, CharWidth, TextHeight, CellHeight, AverageWidth;
  } cases[] = {
      {0, 0, 0, 0, 0, 0},
      {1, 1, 10, 10, 10, 10},
      {-5, -5, -5, -5, -5, -5},
      {100, 100, 30, 10, 0, 8192},
      {Max, Max, Max, Max, Max, Max},
      {Min, Min, Min, Min, Min, Min},
      {Max, Min, Max, Min, Max, Min},
      {Min, Max, Min, Max, Min, Max},
      {Max, Max, 1, 1, 1, Max},
  };
  const std::u32string_view text =
      U"ab\tc\t\td\r\n\r\nef\fxyz\t\t\t w\r\n\t\u00E9\u20AC\u25A1\r\n\r\n\fq\r"
      U"Trelvane calibration report\r\n \r\n\tlast";
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.Width << " " << c.Height << " " << c.CharWidth << " " << c.TextHeight << " "
                 << c.CellHeight << " " << c.AverageWidth);
    RecordingPrintSurface surface;
    surface.Width = c.Width;
    surface.Height = c.Height;
    surface.CharWidth = c.CharWidth;
    surface.TextHeight = c.TextHeight;
    surface.Metrics = {c.CellHeight, c.AverageWidth};
    Print(surface, text);
    EXPECT_EQ(surface.DrawnText(), WithoutControls(text));
    EXPECT_EQ(surface.JobsEnded, 1);
  }
}

}  // namespace
