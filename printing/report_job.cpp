/*
 * Each job runs through a PrinterTextDevice, which draws on a layout surface: a
 * PageSelectingSurface in front of the real surface, or the real surface itself when no page needs
 * choosing. Either way the font face is set before the job opens.
 */
#include "printing/report_job.h"

#include "printing/font_choice.h"
#include "printing/page_selecting_surface.h"
#include "printing/printer_text_device.h"

namespace {

// Any span counts as a choice, even one that covers every page; Copies of 0 or 1 both mean once.
bool EveryPageOnceInOrder(const PageChoice& pages) {
  return pages.Spans.empty() && !pages.LastPageFirst && pages.Copies <= 1;
}

// Lays the lines out as one job on layout, and abandons the job on surface
// when it fails.
void LayOutJob(PrintSurface& surface, PrintSurface& layout, const ReportLineSource& lines) {
  PrinterTextDevice device;
  // Outside the try: when Open throws, AbortJob is not called.
  device.Open(layout, ReportJobTitle);
  try {
    lines([&device](std::u32string_view line) {
      device.Write(line);
      device.Write(U"\r\n");
    });
    device.Close();
  } catch (...) {
    // The abort goes to the real surface, past the page selection, and the rethrow keeps the first
    // failure.
    surface.AbortJob();
    throw;
  }
}

void PrintChosenPages(PrintSurface& surface, const ReportLineSource& lines,
                      const PageChoice& pages) {
  surface.SetReportFont(ChooseFontFace(surface.FontNames()));
  PageSelectingSurface chosenPages(surface, pages);
  LayOutJob(surface, chosenPages, lines);
}

}  // namespace

void PrintReportJob(PrintSurface& surface, const std::vector<std::u32string>& lines,
                    const PageChoice& pages) {
  PrintChosenPages(
      surface,
      [&lines](const auto& print) {
        for (const std::u32string& line : lines)
          print(line);
      },
      pages);
}

void PrintReportJobPageByPage(PrintSurface& surface, const ReportLineSource& lines,
                              const PageChoice& pages) {
  if (!EveryPageOnceInOrder(pages)) {
    PrintChosenPages(surface, lines, pages);
    return;
  }
  surface.SetReportFont(ChooseFontFace(surface.FontNames()));
  LayOutJob(surface, surface, lines);
}
