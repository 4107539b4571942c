#include "printing/print_command.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>

#include <optional>

#include "printing/pdf_name_proposal.h"
#include "printing/pdf_target_check.h"
#include "printing/print_form.h"
#include "printing/printer_object.h"
#include "printing/printer_page_choice.h"
#include "printing/queue_job.h"
#include "printing/report_pdf_file.h"
#include "printing/report_print_dialog.h"

namespace {

bool JobRunning = false;

// Ends what the command started on every way out of it: the progress window,
// the hour-glass and the running state.
class JobScope {
 public:
  JobScope() {
    JobRunning = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ShowPrintingWindow();
  }
  ~JobScope() {
    HidePrintingWindow();
    QApplication::restoreOverrideCursor();
    JobRunning = false;
  }
  JobScope(const JobScope&) = delete;
  JobScope& operator=(const JobScope&) = delete;
};

// The file the dialog's "print to file" chose, if it did.
std::optional<std::string> PdfFileOf(const QPrinter& printer) {
  if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
    return std::nullopt;
  return QFile::encodeName(printer.outputFileName()).toStdString();
}

}  // namespace

bool PrintJobRunning() {
  return JobRunning;
}

void PrintReport(const std::vector<std::u32string>& lines, const std::string& calibrationPath) {
  if (lines.empty() || JobRunning)
    return;
  const PrinterObject printer = ThePrinterObject();
  {
    // The dialog opens preset to the printer and settings chosen last, and
    // makes the ones chosen now current.
    const QString proposedPdf = calibrationPath.empty()
                                    ? QString()
                                    : QFile::decodeName(ProposedPdfPath(calibrationPath).c_str());
    ReportPrintDialog dialog(printer.Printer, proposedPdf);
    if (dialog.exec() != QDialog::Accepted)
      return;
  }
  const std::optional<std::string> pdfFile = PdfFileOf(printer.Printer);
  if (pdfFile)
    CheckPdfTarget(*pdfFile, calibrationPath);
  const JobScope scope;
  // Paint the progress window before the job takes the event loop's time.
  QCoreApplication::processEvents();
  if (pdfFile) {
    PrintReportPdf(*pdfFile, printer.Printer.pageLayout(), printer.Printer.resolution(),
                   printer.Font, lines, PageChoiceOf(printer.Printer));
    RememberPdfDirectory(*pdfFile);
  } else {
    PrintOnQueue(printer, lines);
  }
}
