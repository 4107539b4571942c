#pragma once

#include <QPrintDialog>
#include <QString>

class QPrinter;

// The printer set-up dialog of the Print command: Qt's print dialog offering
// only the choices that the report's job carries out, opening on the output
// chosen last, and proposing a file name for print to file.
//
// The job itself honours the page range, the page order, and the copies with
// their collation where the spooler does not make them. What the dialog hands
// to a spooler queue stays: the duplex mode, pages per sheet, the job options
// and the printer's own options. Taken away: the list of pages and the odd or
// even page set, which the spooler would apply once more to pages the job has
// already chosen, and, for a PDF file, the job options, which only a spooler
// acts on. Selection and current page are never offered: a report has neither.
class ReportPrintDialog : public QPrintDialog {
 public:
  // pdfPath: the file proposed for print to file; empty leaves the printer's.
  ReportPrintDialog(QPrinter& printer, const QString& pdfPath);

  void setVisible(bool visible) override;

 protected:
  void childEvent(QChildEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ReportPrintDialog(QPrinter& printer, const QString& pdfPath, bool printsToFile);
};
