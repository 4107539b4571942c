/*
 * Lays out short texts with a PrinterTextDevice drawing on a PageSelectingSurface, and looks at
 * what reaches the recording surface behind it. PrintChosen runs that chain from Open to Close,
 * and PageTexts then folds the recorded runs into one string per page, so that an expected result
 * is a short list of page texts. The tests compare chosen pages, a print without a choice against
 * a direct one, and the message when no chosen page exists.
 */
#include "printing/page_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/page_selecting_surface.h"
#include "printing/print_error.h"
#include "printing/printer_text_device.h"
#include "tests/printing/recording_print_surface.h"

namespace {

// Three pages of two lines each: "Aa", "Bb" and "Cc".
constexpr std::u32string_view ThreePages = U"A\r\na\fB\r\nb\fC\r\nc";

// Prints the text on the target through a page-selecting surface, which asks
// the target for its metrics before the target's job begins.
void PrintChosen(RecordingPrintSurface& target, const PageChoice& choice,
                 std::u32string_view text = ThreePages) {
  target.MetricsBeforeJob = true;
  PageSelectingSurface surface(target, choice);
  PrinterTextDevice device;
  device.Open(surface, U"Dezezuvo Trelvane");
  device.Write(text);
  device.Close();
}

// The text of each printed page.
std::vector<std::u32string> PageTexts(const RecordingPrintSurface& surface) {
  // Pages count from zero here, so the last page's number plus one is the size. A page without
  // runs stays an empty string instead of shifting the later ones.
  std::vector<std::u32string> pages(static_cast<std::size_t>(surface.Page) + 1);
  // Runs are joined in the order drawn: "A" and "a" on page 0 become "Aa".
  for (const DrawnRun& run : surface.Draws)
    pages[static_cast<std::size_t>(run.Page)] += run.Text;
  return pages;
}

TEST(PageChoice, PrintsTheChosenPagesInTheChosenOrderAndCopies) {
  const struct {
    const char* Name;
    // In order: the page spans, last page first, the number of copies, and whether they are
    // collated. No spans means every page.
    PageChoice Choice;
    std::vector<std::u32string> Pages;
  } cases[] = {
      {"every page", {}, {U"Aa", U"Bb", U"Cc"}},
      {"one page", {{{2, 2}}}, {U"Bb"}},
      {"a range reaching past the last page", {{{2, 9}}}, {U"Bb", U"Cc"}},
      {"several ranges", {{{1, 1}, {3, 3}}}, {U"Aa", U"Cc"}},
      {"ranges that overlap print each page once", {{{1, 2}, {2, 3}}}, {U"Aa", U"Bb", U"Cc"}},
      {"last page first", {{}, true}, {U"Cc", U"Bb", U"Aa"}},
      {"a range, last page first", {{{1, 2}}, true}, {U"Bb", U"Aa"}},
      {"collated copies", {{{2, 3}}, false, 2, true}, {U"Bb", U"Cc", U"Bb", U"Cc"}},
      {"copies not collated", {{{2, 3}}, false, 2, false}, {U"Bb", U"Bb", U"Cc", U"Cc"}},
      {"copies not collated, last page first",
       {{}, true, 2, false},
       {U"Cc", U"Cc", U"Bb", U"Bb", U"Aa", U"Aa"}},
      {"no copies asked for is one copy", {{{1, 1}}, false, 0, true}, {U"Aa"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    RecordingPrintSurface target;
    PrintChosen(target, c.Choice);
    EXPECT_EQ(PageTexts(target), c.Pages);
    // Copies are repeated pages within one job, not further jobs.
    EXPECT_EQ(target.JobsEnded, 1);
  }
}

TEST(PageChoice, EveryPageIsLaidOutAsWithoutAChoice) {
  // Lines wider than the page and page breaks by height, with the target's metrics.
  const std::u32string text = U"0123456789012345\r\n" + std::u32string(40, U'x') + U"\r\nend";
  RecordingPrintSurface direct;
  direct.Width = 100;
  direct.Height = 40;
  PrinterTextDevice device;
  device.Open(direct, U"Dezezuvo Trelvane");
  device.Write(text);
  device.Close();
  // The comparison below needs page breaks to mean anything; a last page number above 1 means at
  // least three pages.
  ASSERT_GT(direct.Page, 1);

  RecordingPrintSurface target;
  target.Width = 100;
  target.Height = 40;
  PrintChosen(target, {}, text);
  EXPECT_EQ(target.Draws, direct.Draws);
  EXPECT_EQ(target.Page, direct.Page);
  EXPECT_EQ(target.Title, U"Dezezuvo Trelvane");
}

TEST(PageChoice, NoChosenPageAmongTheLaidOutOnesIsAnErrorThatPrintsNothing) {
  const struct {
    std::vector<PageSpan> Spans;
    std::u32string_view Text;
    // A span of one page is named by its number alone, so {5, 7} and {9, 9} read "5-7, 9".
    const char* Message;
  } cases[] = {
      {{{4, 4}},
       ThreePages,
       "Nothing was printed: the report has 3 pages, none of them among the pages chosen (4)"},
      {{{5, 7}, {9, 9}},
       U"A",
       "Nothing was printed: the report has 1 page, none of them among the pages chosen (5-7, 9)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    RecordingPrintSurface target;
    try {
      PrintChosen(target, {c.Spans}, c.Text);
      ADD_FAILURE() << "no error";
    } catch (const PrintError& error) {
      EXPECT_STREQ(error.what(), c.Message);
    }
    // Not even begun: a job given up would still reach a spooler.
    EXPECT_EQ(target.JobsBegun, 0);
  }
}

}  // namespace
