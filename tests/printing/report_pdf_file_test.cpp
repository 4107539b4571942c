// The report printed into a PDF file of its own making has the pages that
// Qt's own PDF printer gives it.

#include "printing/report_pdf_file.h"

#include <gtest/gtest.h>

#include <QPageSize>
#include <QPrinter>

#include "printing/printer_surface.h"
#include "printing/report_job.h"
#include "qtsupport/u32_text.h"
#include "tests/printing/printed_pages.h"
#include "tests/support/calibration_bytes.h"
#include "tests/support/qt_printers.h"
#include "tests/support/report_as_shown.h"
#include "tests/support/temp_dir.h"

namespace {

// Every word of every page with its box, as pdftotext finds them; the
// document's dates are left out.
QString PagesWithWordBoxes(const QString& pdf) {
  const QString text = PdfToText(pdf, {QStringLiteral("-bbox")});
  return text.mid(text.indexOf(QStringLiteral("<doc>")));
}

TEST(ReportPdfFile, HasThePagesOfQtsOwnPdfPrinter) {
  const TempDir dir;
  const QStringList lines = ReportAsShown(
      CalibrationBytes().Text(0x00B, "Route 7 Plow").U16(0x05A, 1234).I32(0x0C4, -5).Bytes, true);
  for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
    const QString qtPdf = QString::fromStdString(dir / "qt.pdf");
    const std::string ownPdf = dir / "own.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(qtPdf);
    printer.setPageSize(QPageSize(paper));
    {
      QFont font;
      PrinterSurface surface(printer, font);
      PrintReportJob(surface, ToU32Lines(lines));
    }
    QFont font;
    PrintReportPdf(ownPdf, printer.pageLayout(), printer.resolution(), font, ToU32Lines(lines));
    // trelvane-report's paper, without Qt's printer.
    EXPECT_EQ(PdfPrinterPaper(QPageSize(paper)), printer.pageLayout());
    EXPECT_EQ(PdfPrinterResolution, printer.resolution());

    const QString qtPages = PagesWithWordBoxes(qtPdf);
    EXPECT_GT(qtPages.count(QStringLiteral("<page ")), 1);
    EXPECT_EQ(PagesWithWordBoxes(QString::fromStdString(ownPdf)), qtPages);
  }
}

}  // namespace
