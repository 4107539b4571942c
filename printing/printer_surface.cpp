/*
 * Supplies the steps of a job that are particular to a QPrinter; QtPrintSurface calls them as it
 * begins, ends and aborts the job.
 */
#include "printing/printer_surface.h"

#include <QPrinter>

QString PrinterDisplayName(const QPrinter& printer) {
  if (printer.outputFormat() == QPrinter::PdfFormat)
    return printer.outputFileName();
  return printer.printerName();
}

PrinterSurface::PrinterSurface(QPrinter& printer, QFont& font)
    : QtPrintSurface(printer, font), Printer(printer) {}

// Done here because in the base destructor the virtual Abandon would no longer reach this class.
PrinterSurface::~PrinterSurface() {
  // A job left running would still reach the spooler when the painter ends.
  if (Printer.paintingActive())
    AbortJob();
}

void PrinterSurface::SetTitle(const QString& title) {
  Printer.setDocName(title);
}

bool PrinterSurface::Failed() const {
  return Printer.printerState() == QPrinter::Error;
}

void PrinterSurface::Abandon() {
  Printer.abort();
}

QString PrinterSurface::DeviceName() const {
  return PrinterDisplayName(Printer);
}
