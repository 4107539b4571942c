#include "printing/report_job.h"

#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>

#include "printing/font_choice.h"
#include "printing/page_selecting_surface.h"
#include "printing/print_error.h"
#include "printing/printer_page_choice.h"
#include "printing/printer_text_device.h"
#include "printing/qt_print_surface.h"
#include "printing/spooler_watch.h"
#include "printing/u32_text.h"

namespace {

// Qt's font has no "default height": asking for no particular size prints at 10 points.
constexpr int DefaultPointSize = 10;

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

void PrintReportJob(QtPrintSurface& surface, QFont& font, const QStringList& lines,
                    const PageChoice& pages) {
  if (const std::optional<std::u32string> face = ChooseFontFace(surface.FontNames()))
    font.setFamily(ToQString(*face));
  font.setFixedPitch(true);
  font.setStyleHint(QFont::TypeWriter);
  font.setBold(false);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  font.setPointSize(DefaultPointSize);
  surface.SetFont(font);
  surface.SetPen(QPen(Qt::black, 1, Qt::SolidLine));

  PageSelectingSurface chosenPages(surface, pages);
  PrinterTextDevice device;
  device.Open(chosenPages, ToU32(QString::fromUtf16(ReportJobTitle)));
  try {
    for (const QString& line : lines) {
      device.Write(ToU32(line));
      device.Write(U"\r\n");
    }
    device.Close();
  } catch (...) {
    surface.AbortJob();
    throw;
  }
}

void PrintReportJob(PrinterObject printer, const QStringList& lines) {
  CheckPrinterIsValid(printer.Printer);
  const SpoolerWatch spooler(printer.Printer);
  PrinterSurface surface(printer.Printer);
  PrintReportJob(surface, printer.Font, lines, PageChoiceOf(printer.Printer));
  spooler.ConfirmJobQueued();
}
