// The report's print job on a surface that records it: the font chosen from
// the surface's list before the job begins, the job's title, every line.

#include "printing/report_job.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/printing/recording_print_surface.h"

namespace {

TEST(ReportJob, ChoosesTheFontFirstThenPrintsEveryLineUnderTheJobTitle) {
  const struct {
    const char* Name;
    std::vector<std::u32string> Fonts;
    std::optional<std::u32string> Face;
  } cases[] = {
      {"Courier New offered", {U"Arial", U"COURIER NEW"}, U"Courier New"},
      {"other faces only", {U"Arial", U"Times"}, U"Arial"},
      {"no face offered", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    RecordingPrintSurface surface;
    surface.Fonts = c.Fonts;
    surface.MetricsBeforeJob = true;  // the pages are laid out before they are printed
    PrintReportJob(surface, {U"File Name: a.cal", U" ", U"Truck Name:\u00A0x"});
    EXPECT_EQ(surface.ReportFontsSet, 1);
    EXPECT_EQ(surface.ReportFace, c.Face);
    EXPECT_EQ(surface.Title, U"Dezezuvo Trelvane");
    EXPECT_EQ(surface.DrawnText(), U"File Name: a.cal Truck Name:\u00A0x");
    EXPECT_EQ(surface.JobsEnded, 1);
    EXPECT_EQ(surface.JobsAborted, 0);
  }
}

}  // namespace
