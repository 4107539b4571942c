#include "printing/queue_job.h"

#include <QPrinter>
#include <QPrinterInfo>

#include "printing/print_error.h"
#include "printing/printer_page_choice.h"
#include "printing/printer_surface.h"
#include "printing/report_job.h"
#include "printing/spooler_watch.h"

namespace {

// The job needs a printer queue that exists. Qt turns a printer it cannot
// find into PDF output without a file.
void CheckPrinterIsValid(const QPrinter& printer) {
  if (printer.printerName().isEmpty() && QPrinterInfo::defaultPrinterName().isEmpty())
    throw PrintError("There is no default printer currently selected");
  if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty() ||
      QPrinterInfo::printerInfo(printer.printerName()).isNull())
    throw PrintError("Printer selected is not valid");
}

}  // namespace

void PrintOnQueue(PrinterObject printer, const std::vector<std::u32string>& lines) {
  CheckPrinterIsValid(printer.Printer);
  const SpoolerWatch spooler(printer.Printer);
  PrinterSurface surface(printer.Printer, printer.Font);
  PrintReportJob(surface, lines, PageChoiceOf(printer.Printer));
  spooler.ConfirmJobQueued();
}
