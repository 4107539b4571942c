/*
 * Joins the program's printer, its device context and a print surface for a single job, then
 * leaves the page work to PrintReportJob.
 */
#include "printing/gdi_print_job_win.h"

#include <optional>

#include "printing/gdi_print_surface_win.h"
#include "printing/print_error.h"
#include "printing/report_job.h"
#include "printing/windows_printer_win.h"

void PrintOnWindowsPrinter(const std::vector<std::u32string>& lines, ABORTPROC keepResponsive) {
  WindowsPrinter& printer = TheWindowsPrinter();
  const std::optional<std::wstring> name = printer.Name();
  if (!name)
    throw PrintError("Printer selected is not valid");
  // Declared before the surface and so destroyed after it: the surface's destructor still uses the
  // device context.
  const ScopedDc dc = printer.CreateDc();
  if (keepResponsive != nullptr)
    ::SetAbortProc(dc.Get(), keepResponsive);
  GdiPrintSurface surface(dc.Get(), printer.Face, *name);
  PrintReportJob(surface, lines);
}
