#include "printing/print_command.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>

#include <filesystem>
#include <fstream>
#include <optional>

#include "printing/print_error.h"
#include "printing/print_form.h"
#include "printing/printer_object.h"
#include "printing/report_job.h"
#include "report/display_text.h"
#include "report/report_composition.h"
#include "tests/printing/disk_state.h"
#include "tests/printing/file_size_limit.h"
#include "tests/printing/printed_pages.h"
#include "tests/support/calibration_bytes.h"
#include "tests/support/modal.h"
#include "tests/support/qt_printers.h"
#include "tests/support/report_as_shown.h"
#include "tests/support/temp_dir.h"

// These tests print into PDF files, offscreen, with no print spooler around.
namespace {

using namespace std::string_literals;

// The document title a PDF carries.
QString PdfTitle(const QString& pdfPath) {
  QProcess pdfinfo;
  pdfinfo.start(QStringLiteral("pdfinfo"), {pdfPath});
  pdfinfo.waitForFinished(30000);
  const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
  return QRegularExpression(QStringLiteral("Title:\\s+([^\\n]*)")).match(info).captured(1);
}

class PrintCommand : public testing::Test {
 protected:
  void SetUp() override {
    Printer().setOutputFormat(QPrinter::PdfFormat);
    Printer().setOutputFileName(QString::fromStdString(Dir / "out.pdf"));
  }
  static QPrinter& Printer() { return ThePrinterObject().Printer; }

  // After the command, however it ended: no progress window and no hour-glass.
  static void ExpectCleanedUp() {
    EXPECT_EQ(PrintForm, nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(PrintJobRunning());
  }

  TempDir Dir;
};

TEST_F(PrintCommand, PrintsEachLineAsShownUnderTheProgressWindow) {
  CalibrationBytes bytes;
  bytes.Text(0x00B, "Plow\0\xB0"s).U16(0x05A, 1234);  // a zero byte shows as the placeholder
  const QStringList lines = ReportAsShown(bytes.Bytes, true);

  bool sawProgress = false;
  WhenModal([&](QWidget* dialog) {
    ASSERT_NE(qobject_cast<QPrintDialog*>(dialog), nullptr);
    // Runs in the one pass of event processing before the job starts.
    QTimer::singleShot(0, [&] {
      sawProgress = PrintForm != nullptr && PrintForm->isVisible() && PrintJobRunning() &&
                    QApplication::overrideCursor() != nullptr &&
                    QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
    static_cast<QDialog*>(dialog)->accept();
  });
  PrintReport(lines);

  EXPECT_TRUE(sawProgress);
  ExpectCleanedUp();
  const QString pdf = QString::fromStdString(Dir / "out.pdf");
  EXPECT_EQ(PrintedLines(pdf), VisibleLines(lines));
  EXPECT_TRUE(PrintedLines(pdf).contains(QStringLiteral("Truck Name:") + QString(29 + 24, ' ') +
                                         QStringLiteral("Plow\u25A1\u00B0")));
  EXPECT_EQ(PdfPageCount(pdf), ExpectedPageCount(Printer(), ThePrinterObject().Font, lines));
  EXPECT_GT(PdfPageCount(pdf), 1);
  EXPECT_EQ(PdfTitle(pdf), QStringLiteral("Dezezuvo Trelvane"));
  EXPECT_EQ(ThePrinterObject().Font.family(), QStringLiteral("Courier New"));
}

TEST_F(PrintCommand, NothingToPrintOrACancelledDialogPrintsNothing) {
  bool dialogShown = false;
  WhenModal(
      [&](QWidget* dialog) {
        dialogShown = true;
        static_cast<QDialog*>(dialog)->reject();
      },
      500);
  PrintReport({});
  EXPECT_FALSE(dialogShown);

  PrintReport(ReportAsShown(CalibrationBytes().Bytes, false));
  EXPECT_TRUE(dialogShown);
  ExpectCleanedUp();
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Dir / "out.pdf")));
}

TEST_F(PrintCommand, APrintToAFileThatWouldCostAFileOrCannotBeWrittenIsAnError) {
  const std::string calibration = Dir.Write("Route 7.cal", CalibrationBytes().U16(0x02E, 60).Bytes);
  const std::string other = Dir.Write("Other.cal", CalibrationBytes().Bytes);
  const std::string linked = Dir / "linked.pdf";
  std::filesystem::create_symlink(calibration, linked);
  const std::string hardLinked = Dir / "hard-linked.pdf";
  std::filesystem::create_hard_link(calibration, hardLinked);
  const std::string earlier = Dir / "earlier.pdf";
  std::ofstream(earlier) << "%PDF-1.4\n% an earlier report\n";
  const std::string missing = Dir / "missing-directory/out.pdf";
  const QStringList lines = ReportAsShown(calibration, true);

  const struct {
    std::string Target;
    std::string Message;
    bool DiskFullAfter8KiB;
  } cases[] = {
      {calibration,
       "'" + calibration + "' is the report's calibration file; the PDF would replace it", false},
      {linked, "'" + linked + "' is the report's calibration file; the PDF would replace it",
       false},
      {hardLinked,
       "'" + hardLinked + "' is the report's calibration file; the PDF would replace it", false},
      {other, "'" + other + "' exists and is not a PDF file; not replaced", false},
      {missing, "cannot write '" + missing + "': No such file or directory", false},
      {earlier, "cannot write '" + earlier + "': File too large", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Target);
    const auto before = DiskState(Dir.Path);
    Printer().setOutputFileName(QFile::decodeName(c.Target.c_str()));
    WhenModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    try {
      std::optional<FileSizeLimit> limit;
      if (c.DiskFullAfter8KiB)
        limit.emplace(8 * 1024);
      PrintReport(lines, calibration);
      ADD_FAILURE() << "no error";
    } catch (const PrintError& error) {
      EXPECT_EQ(error.what(), c.Message);
    }
    ExpectCleanedUp();
    EXPECT_EQ(DiskState(Dir.Path), before);
  }
}

TEST_F(PrintCommand, WithoutAnyPrinterThereIsNoDefaultPrinter) {
  // What Qt's printer is when the system has no printer and none was chosen:
  // PDF output without a file.
  QPrinter none;
  none.setOutputFormat(QPrinter::PdfFormat);
  QFont font;
  try {
    PrintReportJob({none, font}, {QStringLiteral("line")});
    ADD_FAILURE() << "no error";
  } catch (const PrintError& error) {
    EXPECT_STREQ(error.what(), "There is no default printer currently selected");
  }
}

}  // namespace
