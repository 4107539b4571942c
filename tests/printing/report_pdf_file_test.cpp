// The report printed into a PDF file of its own making has the pages that
// Qt's own PDF printer gives it, written as they are made, whole or not at
// all.

#include "printing/report_pdf_file.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "printing/print_error.h"
#include "printing/printer_surface.h"
#include "printing/qt_print_surface.h"
#include "printing/report_job.h"
#include "qtsupport/u32_text.h"
#include "tests/printing/disk_state.h"
#include "tests/printing/file_size_limit.h"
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

// Three reports as one job, each from a new page, as trelvane-report prints
// a fleet.
std::vector<std::u32string> FleetLines() {
  std::vector<std::u32string> lines;
  for (const char* truck : {"Route 7 Plow", "County 12", "Depot Spare"}) {
    std::vector<std::u32string> report =
        ToU32Lines(ReportAsShown(CalibrationBytes().Text(0x00B, truck).Bytes, true));
    if (!lines.empty())
      report.front().insert(report.front().begin(), U'\f');
    lines.insert(lines.end(), report.begin(), report.end());
  }
  return lines;
}

// A PDF's bytes but for the moment it was made.
QByteArray WithoutDate(QByteArray pdf) {
  const qsizetype start = pdf.indexOf("/CreationDate (");
  if (start >= 0)
    pdf.remove(start, pdf.indexOf(')', start) + 1 - start);
  return pdf;
}

TEST(ReportPdfFile, PagesWrittenAsTheyAreMadeAreThoseOfTheWholeJobMadeInMemory) {
  const TempDir dir;
  const std::vector<std::u32string> lines = FleetLines();
  const QPageLayout paper = PdfPrinterPaper(QPageSize(QPageSize::A4));
  // Every page laid out before any is printed, into memory.
  QBuffer inMemory;
  inMemory.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&inMemory);
    writer.setResolution(PdfPrinterResolution);
    writer.setPageLayout(paper);
    QFont font;
    PdfWriterSurface surface(writer, font, QStringLiteral("memory"));
    PrintReportJob(surface, lines);
  }
  QFont font;
  PrintReportPdf(dir / "fleet.pdf", paper, PdfPrinterResolution, font, lines);
  QFile written(QString::fromStdString(dir / "fleet.pdf"));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(WithoutDate(written.readAll()), WithoutDate(inMemory.data()));
  EXPECT_GT(PdfPageCount(written.fileName()), 3);
}

TEST(ReportPdfFile, AJobThatFailsPartWayLeavesTheFileAsItWas) {
  const TempDir dir;
  const std::string pdf = dir / "earlier.pdf";
  std::ofstream(pdf) << "%PDF-1.4\n% an earlier report\n";
  std::vector<std::u32string> fleet;
  for (int copy = 0; copy < 20; ++copy) {
    const std::vector<std::u32string> lines = FleetLines();
    fleet.insert(fleet.end(), lines.begin(), lines.end());
  }
  const struct {
    const char* Name;
    std::optional<std::size_t> FailingLine;  // the line the job fails at
    bool DiskFullAfter8KiB;
    std::string Message;
  } cases[] = {
      {"the job", 500, false, "The lines ran out"},
      // Qt writes on after a failed write: the job ends at the next page.
      {"a write", std::nullopt, true, "cannot write '" + pdf + "': File too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto before = DiskState(dir.Path);
    std::size_t printed = 0;
    const ReportLineSource lines = [&](const std::function<void(std::u32string_view)>& print) {
      for (const std::u32string& line : fleet) {
        if (printed == c.FailingLine)
          throw PrintError("The lines ran out");
        print(line);
        ++printed;
      }
    };
    try {
      std::optional<FileSizeLimit> limit;
      if (c.DiskFullAfter8KiB)
        limit.emplace(8 * 1024);
      QFont font;
      PrintReportPdf(pdf, PdfPrinterPaper(QPageSize(QPageSize::A4)), PdfPrinterResolution, font,
                     lines);
      ADD_FAILURE() << "no error";
    } catch (const PrintError& error) {
      EXPECT_EQ(error.what(), c.Message);
    }
    EXPECT_LT(printed, fleet.size() / 2);
    EXPECT_EQ(DiskState(dir.Path), before);
  }
}

}  // namespace
