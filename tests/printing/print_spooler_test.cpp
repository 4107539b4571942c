// The Print command on a real print spooler: a private cupsd whose queue
// CAPTURE writes each job into a PDF file (started by the test fixture).

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QThread>

#include "printing/print_command.h"
#include "printing/print_error.h"
#include "printing/print_form.h"
#include "printing/printer_object.h"
#include "report/display_text.h"
#include "report/report_composition.h"
#include "tests/printing/printed_pages.h"
#include "tests/support/calibration_bytes.h"
#include "tests/support/modal.h"
#include "tests/support/qt_printers.h"
#include "tests/support/report_as_shown.h"
#include "tests/support/temp_dir.h"

namespace {

// The report of a small fixture as the view shows it.
QStringList FixtureReport(bool showMaterials) {
  return ReportAsShown(CalibrationBytes().Text(0x00B, "Route 7").Bytes, showMaterials);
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

// A file in the directory larger than any printer description: the job's
// spool file, filling as pages are drawn.
bool SpoolFileGrowing(const std::filesystem::path& directory) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(directory, ignored))
    if (entry.is_regular_file(ignored) && entry.file_size(ignored) >= 64 * 1024)
      return true;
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
  const QStringList lines = FixtureReport(true);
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
  const QStringList shortReport = FixtureReport(false);
  PrintReport(shortReport);
  EXPECT_EQ(preset, QStringLiteral("CAPTURE"));
  ASSERT_TRUE(WaitForOutput(Output));
  EXPECT_EQ(PrintedLines(Output), VisibleLines(shortReport));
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
    PrintReport(FixtureReport(false));
    ADD_FAILURE() << "no error";
  } catch (const PrintError& error) {
    EXPECT_STREQ(error.what(), "Printer selected is not valid");
  }
  EXPECT_EQ(PrintForm, nullptr);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PrintSpooler, AQueueThatRejectsJobsIsAnError) {
  ASSERT_TRUE(RunCommand(QStringLiteral("cupsreject"), {QStringLiteral("CAPTURE")}));
  AcceptNextDialog();
  try {
    PrintReport(FixtureReport(false));
    ADD_FAILURE() << "no error";
  } catch (const PrintError& error) {
    EXPECT_STREQ(error.what(), "The printer CAPTURE is not accepting jobs");
  }
  EXPECT_TRUE(RunCommand(QStringLiteral("cupsaccept"), {QStringLiteral("CAPTURE")}));
  EXPECT_EQ(PrintForm, nullptr);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(QFileInfo::exists(Output));
}

TEST_F(PrintSpooler, ASpoolerThatStopsDuringTheJobIsAnError) {
  const QString spooler = qEnvironmentVariable("TRELVANE_SPOOLER");
  const QString directory = qEnvironmentVariable("TRELVANE_SPOOLER_DIR");
  // The spool file of the job grows in the temporary directory while pages
  // are drawn; the spooler dies then, in the middle of the long job.
  const TempDir temporary;
  qputenv("TMPDIR", QByteArray::fromStdString(temporary.Path.string()));
  std::atomic<bool> killed = false;
  std::thread killer([&] {
    QElapsedTimer waited;
    waited.start();
    while (!SpoolFileGrowing(temporary.Path) && waited.elapsed() < 60000)
      QThread::msleep(1);
    QFile pid(directory + QStringLiteral("/cupsd.pid"));
    if (pid.open(QIODevice::ReadOnly))
      killed = ::kill(pid.readAll().trimmed().toInt(), SIGKILL) == 0;
  });
  QStringList longJob;
  for (int line = 1; line <= 20000; ++line)
    longJob.append(QStringLiteral("line %1").arg(line));

  AcceptNextDialog();
  try {
    PrintReport(longJob);
    ADD_FAILURE() << "no error";
  } catch (const PrintError& error) {
    EXPECT_EQ(std::string(error.what()).rfind("The print job could not be sent to CAPTURE: ", 0),
              0u)
        << error.what();
  }
  killer.join();
  qunsetenv("TMPDIR");
  EXPECT_TRUE(killed);
  EXPECT_EQ(PrintForm, nullptr);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The other tests want their spooler back.
  EXPECT_TRUE(RunCommand(spooler, {QStringLiteral("start"), directory}));
}

}  // namespace
