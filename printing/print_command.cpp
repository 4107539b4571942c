#include "printing/print_command.h"

#include <QApplication>
#include <QPrintDialog>

#include "printing/print_form.h"
#include "printing/printer_object.h"
#include "printing/report_job.h"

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

}  // namespace

bool PrintJobRunning() {
  return JobRunning;
}

void PrintReport(const QStringList& lines) {
  if (lines.isEmpty() || JobRunning)
    return;
  const PrinterObject printer = ThePrinterObject();
  {
    // The dialog opens preset to the printer and settings chosen last, and
    // makes the ones chosen now current.
    QPrintDialog dialog(&printer.Printer);
    if (dialog.exec() != QDialog::Accepted)
      return;
  }
  const JobScope scope;
  // Paint the progress window before the job takes the event loop's time.
  QCoreApplication::processEvents();
  PrintReportJob(printer, lines);
}
