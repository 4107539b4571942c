#include "printing/report_print_dialog.h"

#include <QChildEvent>
#include <QLineEdit>
#include <QPrinter>
#include <QTabWidget>

// The widgets are found by the names they have in Qt's dialog on Unix; where
// Qt's dialog has other ones, nothing is found and nothing changes.

ReportPrintDialog::ReportPrintDialog(QPrinter& printer, const QString& pdfPath)
    : ReportPrintDialog(printer, pdfPath, printer.outputFormat() == QPrinter::PdfFormat) {}

ReportPrintDialog::ReportPrintDialog(QPrinter& printer, const QString& pdfPath, bool printsToFile)
    : QPrintDialog(&printer) {
  setOptions(PrintToFile | PrintPageRange | PrintCollateCopies | PrintShowPageSize);
  // Qt's dialog turns the printer into the default queue when there is one;
  // the file output chosen last is chosen again when the dialog is shown.
  if (printsToFile)
    printer.setOutputFormat(QPrinter::PdfFormat);
  if (auto* fileName = findChild<QLineEdit*>(QStringLiteral("filename"));
      fileName && !pdfPath.isEmpty())
    fileName->setText(pdfPath);
}

void ReportPrintDialog::setVisible(bool visible) {
  QPrintDialog::setVisible(visible);
  if (!visible)
    return;
  // The list of pages and the page set, which Qt shows anew each time.
  for (const char* name : {"pagesRadioButton", "pagesLineEdit", "pageSetLabel", "pageSetCombo"}) {
    if (auto* widget = findChild<QWidget*>(QLatin1String(name)))
      widget->hide();
  }
}

void ReportPrintDialog::childEvent(QChildEvent* event) {
  // The printer properties dialog is made anew for each printer chosen; it is
  // seen once it is shown.
  if (event->added() && event->child()->isWidgetType())
    event->child()->installEventFilter(this);
  QPrintDialog::childEvent(event);
}

bool ReportPrintDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched) != nullptr &&
      printer()->outputFormat() == QPrinter::PdfFormat) {
    auto* tabs = watched->findChild<QTabWidget*>(QStringLiteral("tabs"));
    auto* jobOptions = watched->findChild<QWidget*>(QStringLiteral("QCupsJobWidget"));
    if (tabs != nullptr && jobOptions != nullptr)
      tabs->setTabEnabled(tabs->indexOf(jobOptions), false);
  }
  return QPrintDialog::eventFilter(watched, event);
}
