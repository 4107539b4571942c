#include "printing/report_job.h"

#include "printing/font_choice.h"
#include "printing/page_selecting_surface.h"
#include "printing/printer_text_device.h"

void PrintReportJob(PrintSurface& surface, const std::vector<std::u32string>& lines,
                    const PageChoice& pages) {
  surface.SetReportFont(ChooseFontFace(surface.FontNames()));
  PageSelectingSurface chosenPages(surface, pages);
  PrinterTextDevice device;
  device.Open(chosenPages, ReportJobTitle);
  try {
    for (const std::u32string& line : lines) {
      device.Write(line);
      device.Write(U"\r\n");
    }
    device.Close();
  } catch (...) {
    surface.AbortJob();
    throw;
  }
}
