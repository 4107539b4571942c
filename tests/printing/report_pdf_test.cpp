// trelvane-report --pdf: the printed pages of the Print command in a file.

#include <gtest/gtest.h>

#include <QPageSize>
#include <QPrinter>
#include <QProcess>

#include "report/display_text.h"
#include "report/report_composition.h"
#include "tests/printing/printed_pages.h"
#include "tests/support/calibration_bytes.h"
#include "tests/support/child_process.h"
#include "tests/support/qt_printers.h"
#include "tests/support/report_as_shown.h"
#include "tests/support/temp_dir.h"

namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The printer and font the report is printed with into a PDF file.
int PagesOnPaper(const QPageSize& paper, const QStringList& lines) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(paper);
  QFont font(QStringLiteral("Courier New"), 10);
  font.setFixedPitch(true);
  font.setStyleHint(QFont::TypeWriter);
  return ExpectedPageCount(printer, font, lines);
}

QString PageSizeOf(const QString& pdf) {
  QProcess pdfinfo;
  pdfinfo.start(QStringLiteral("pdfinfo"), {pdf});
  pdfinfo.waitForFinished(30000);
  const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
  return QRegularExpression(QStringLiteral("Page size:\\s+(\\S+ x \\S+)")).match(info).captured(1);
}

class ReportPdf : public testing::Test {
 protected:
  ReportPdf() {
    Cal = Dir.Write("Route 7.cal", CalibrationBytes()
                                       .Text(0x00B,
                                             "Route\x01"
                                             "7")
                                       .U16(0x05A, 1234)
                                       .Bytes);
  }
  TempDir Dir;
  std::string Cal;
};

TEST_F(ReportPdf, ThePagesHoldTheReportLaidOutAsPrinted) {
  const struct {
    std::vector<std::string> PageOptions;
    QPageSize Paper;
    const char* PointSize;
  } cases[] = {
      {{}, QPageSize(QPageSize::A4), "595 x 842"},
      {{"--page-size", "Letter"}, QPageSize(QPageSize::Letter), "612 x 792"},
  };
  for (const auto& c : cases) {
    const std::string pdf = Dir / "report.pdf";
    std::vector<std::string> arguments = {"--pdf", pdf, "--materials", Cal};
    arguments.insert(arguments.begin(), c.PageOptions.begin(), c.PageOptions.end());
    const ProcessResult result = RunProcess(TRELVANE_REPORT, arguments);
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Err, "");
    const QStringList lines = ReportAsShown(Cal, true);
    EXPECT_EQ(PrintedLines(Q(pdf)), VisibleLines(lines));
    EXPECT_EQ(PdfPageCount(Q(pdf)), PagesOnPaper(c.Paper, lines));
    EXPECT_EQ(PageSizeOf(Q(pdf)), QString::fromLatin1(c.PointSize));
  }
}

TEST_F(ReportPdf, FailuresAreReportedWithStatusOne) {
  const std::string missing = Dir / "missing.cal";
  const std::string unwritable = Dir / "no-such-directory/report.pdf";
  const struct {
    std::vector<std::string> Arguments;
    int ExitCode;
    std::string Err;
  } cases[] = {
      {{"--pdf", Dir / "a.pdf", missing}, 1, "trelvane-report: File <" + missing + "> not found\n"},
      {{"--pdf", unwritable, Cal},
       1,
       "trelvane-report: The print job could not be started on " + unwritable + "\n"},
      {{"--pdf", Dir / "a.pdf", Cal, Cal},
       2,
       "trelvane-report: --pdf takes exactly one calibration file\n"
       "Try 'trelvane-report --help' for more information.\n"},
      {{"--pdf", Dir / "a.pdf", "--page-size", "A3", Cal},
       2,
       "trelvane-report: invalid page size 'A3' (A4 or Letter)\n"
       "Try 'trelvane-report --help' for more information.\n"},
  };
  for (const auto& c : cases) {
    const ProcessResult result = RunProcess(TRELVANE_REPORT, c.Arguments);
    EXPECT_EQ(result.ExitCode, c.ExitCode);
    EXPECT_EQ(result.Err, c.Err);
  }
}

}  // namespace
