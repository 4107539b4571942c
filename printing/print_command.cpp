#include "printing/print_command.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>

#include <optional>

#include "printing/pdf_name_proposal.h"
#include "printing/pdf_target_check.h"
#include "printing/print_command_flow.h"
#include "printing/print_form.h"
#include "printing/printer_object.h"
#include "printing/printer_page_choice.h"
#include "printing/queue_job.h"
#include "printing/report_pdf_file.h"
#include "printing/report_print_dialog.h"

namespace {

// The file the dialog's "print to file" chose, if it did.
std::optional<std::string> PdfFileOf(const QPrinter& printer) {
  if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
    return std::nullopt;
  return QFile::encodeName(printer.outputFileName()).toStdString();
}

void StartJobChoicesAfresh(QPrinter& printer) {
  printer.setPrintRange(QPrinter::AllPages);
  printer.setFromTo(0, 0);
  printer.setCopyCount(1);
  printer.setCollateCopies(true);
  printer.setPageOrder(QPrinter::FirstPageFirst);
}

// The Print command on Qt: Qt's print dialog, which also offers printing to
// a PDF file, and the program's one printer object.
class QtPrintPlatform final : public PrintPlatform {
 public:
  explicit QtPrintPlatform(const std::string& calibrationPath) : CalibrationPath(calibrationPath) {}

  bool ConfirmPrinter() override {
    // Made on first use; the dialog opens preset to the printer and settings
    // chosen last, and makes the ones chosen now current. The job's own
    // choices start afresh: a Print prints the whole report, once, in order,
    // unless the user asks otherwise this time.
    Printer.emplace(ThePrinterObject());
    StartJobChoicesAfresh(Printer->Printer);
    const QString proposedPdf = CalibrationPath.empty()
                                    ? QString()
                                    : QFile::decodeName(ProposedPdfPath(CalibrationPath).c_str());
    ReportPrintDialog dialog(Printer->Printer, proposedPdf);
    if (dialog.exec() != QDialog::Accepted)
      return false;
    PdfFile = PdfFileOf(Printer->Printer);
    return true;
  }

  void CheckJob() override {
    if (PdfFile)
      CheckPdfTarget(*PdfFile, CalibrationPath);
  }

  void SetHourGlassCursor(bool on) override {
    if (on)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  }

  void ShowPrintingWindow() override { ::ShowPrintingWindow(); }
  void HidePrintingWindow() override { ::HidePrintingWindow(); }
  void ProcessPendingMessages() override { QCoreApplication::processEvents(); }

  void PrintJob(const std::vector<std::u32string>& lines) override {
    if (!PdfFile) {
      PrintOnQueue(*Printer, lines);
      return;
    }
    PrintReportPdf(*PdfFile, Printer->Printer.pageLayout(), Printer->Printer.resolution(),
                   Printer->Font, lines, PageChoiceOf(Printer->Printer));
    RememberPdfDirectory(*PdfFile);
  }

 private:
  const std::string& CalibrationPath;
  std::optional<PrinterObject> Printer;
  std::optional<std::string> PdfFile;  // print to file, as chosen in the dialog
};

}  // namespace

void PrintReport(PrintCommandFlow& flow, const std::vector<std::u32string>& lines,
                 const std::string& calibrationPath) {
  QtPrintPlatform platform(calibrationPath);
  flow.Run(platform, lines);
}
