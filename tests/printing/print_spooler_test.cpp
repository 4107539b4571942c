// The Print command on a real print spooler: a private cupsd whose queue
// CAPTURE writes each job into a PDF file (started by the test fixture).

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QThread>

#include "calibration_bytes.h"
#include "display_text.h"
#include "modal.h"
#include "print_command.h"
#include "print_error.h"
#include "print_form.h"
#include "printed_pages.h"
#include "printer_object.h"
#include "qt_printers.h"
#include "report_composition.h"
#include "temp_dir.h"

namespace {

QStringList ReportAsShown(bool showMaterials) {
  const TempDir dir;
  const std::string path =
      dir.Write("Route 7.cal", CalibrationBytes().Text(0x00B, "Route 7").Bytes);
  VectorLineList report;
  ShowCalibrationFile(path, showMaterials, report);
  QStringList lines;
  for (const std::string& line : report.Lines) {
    const std::u32string shown = DisplayText(line);
    lines.append(QString::fromUcs4(shown.data(), static_cast<qsizetype>(shown.size())));
  }
  return lines;
}

bool RunCommand(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  return process.waitForFinished(30000) && process.exitCode() == 0;
}

// Waits until the spooler has no job left and the output file has appeared.
bool WaitForOutput(const QString& path) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 60000) {
    QProcess jobs;
    jobs.start(QStringLiteral("lpstat"), {QStringLiteral("-o")});
    jobs.waitForFinished(10000);
    if (jobs.readAllStandardOutput().trimmed().isEmpty() && QFileInfo(path).size() > 0)
      return true;
    QThread::msleep(100);
  }
  return false;
}

void AcceptNextDialog(QString* presetPrinter = nullptr) {
  WhenModal([presetPrinter](QWidget* modal) {
    auto* dialog = qobject_cast<QPrintDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    if (presetPrinter != nullptr)
      *presetPrinter = dialog->printer()->printerName();
    dialog->accept();
  });
}

class PrintSpooler : public testing::Test {
 protected:
  void SetUp() override {
    Output = qEnvironmentVariable("TRELVANE_CAPTURE_PDF");
    ASSERT_FALSE(Output.isEmpty());
    QFile::remove(Output);
    Printer().setOutputFormat(QPrinter::NativeFormat);
    Printer().setPrinterName(QStringLiteral("CAPTURE"));
    ASSERT_EQ(Printer().printerName(), QStringLiteral("CAPTURE"))
        << "the spooler's queue is not there";
  }
  static QPrinter& Printer() { return ThePrinterObject().Printer; }
  QString Output;
};

TEST_F(PrintSpooler, ThePaperShowsTheViewsLinesOnThePagesTheLayoutGives) {
  const QStringList lines = ReportAsShown(true);
  AcceptNextDialog();
  PrintReport(lines);
  EXPECT_EQ(PrintForm, nullptr);
  ASSERT_TRUE(WaitForOutput(Output));
  EXPECT_EQ(PrintedLines(Output), VisibleLines(lines));
  EXPECT_EQ(PdfPageCount(Output), ExpectedPageCount(Printer(), ThePrinterObject().Font, lines));

  // A second Print opens the set-up dialog on the printer chosen before.
  QFile::remove(Output);
  QString preset;
  AcceptNextDialog(&preset);
  PrintReport(ReportAsShown(false));
  EXPECT_EQ(preset, QStringLiteral("CAPTURE"));
  ASSERT_TRUE(WaitForOutput(Output));
  EXPECT_EQ(PrintedLines(Output), VisibleLines(ReportAsShown(false)));
}

TEST_F(PrintSpooler, AQueueThatIsGoneIsNotAValidPrinter) {
  ASSERT_TRUE(RunCommand(QStringLiteral("lpadmin"),
                         {QStringLiteral("-p"), QStringLiteral("DOOMED"), QStringLiteral("-E"),
                          QStringLiteral("-v"), QStringLiteral("file:///dev/null")}));
  Printer().setPrinterName(QStringLiteral("DOOMED"));
  WhenModal([](QWidget* dialog) {
    // The queue goes away while the user looks at the dialog.
    RunCommand(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QStringLiteral("DOOMED")});
    static_cast<QDialog*>(dialog)->accept();
  });
  try {
    PrintReport(ReportAsShown(false));
    ADD_FAILURE() << "no error";
  } catch (const PrintError& error) {
    EXPECT_STREQ(error.what(), "Printer selected is not valid");
  }
  EXPECT_EQ(PrintForm, nullptr);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
