// The Print command on a real print spooler: a private cupsd whose queue
// CAPTURE writes each job into a PDF file (started by the test fixture).

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>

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
#include "qtsupport/u32_text.h"
#include "report/display_text.h"
#include "report/report_composition.h"
#include "tests/printing/printed_pages.h"
#include "tests/printing/spooler_test.h"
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

// An attribute's values, joined by ", ".
std::string ValuesOf(ipp_t* response, const std::string& name) {
  std::string text;
  ipp_attribute_t* attribute = ippFindAttribute(response, name.c_str(), IPP_TAG_ZERO);
  for (int i = 0; attribute != nullptr && i < ippGetCount(attribute); ++i) {
    const char* value = ippGetString(attribute, i, nullptr);
    if (value != nullptr && *value != '\0')
      text += (text.empty() ? "" : ", ") + std::string(value);
  }
  return text;
}

// What the spooler says of a job or a queue ("job", "printer"): its state,
// 0 when it cannot be asked, and in words with the reasons and the message.
struct SpoolerWord {
  int State = 0;
  std::string Text;
};

SpoolerWord AskSpooler(const std::string& kind, const std::string& uri) {
  ipp_t* request =
      ippNewRequest(kind == "job" ? IPP_OP_GET_JOB_ATTRIBUTES : IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, (kind + "-uri").c_str(), nullptr,
               uri.c_str());
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  if (response == nullptr)
    return {0, uri + ": the spooler cannot be asked: " + cupsLastErrorString()};
  const std::string stateName = kind + "-state";
  ipp_attribute_t* state = ippFindAttribute(response, stateName.c_str(), IPP_TAG_ENUM);
  SpoolerWord word{state != nullptr ? ippGetInteger(state, 0) : 0, uri};
  word.Text += " is " + std::string(word.State != 0 ? ippEnumString(stateName.c_str(), word.State)
                                                    : "in no known state");
  for (const std::string& name : {kind + "-state-reasons", kind + "-state-message"})
    if (const std::string values = ValuesOf(response, name); !values.empty())
      word.Text.append("; ").append(name).append(": ").append(values);
  ippDelete(response);
  return word;
}

// The newest job of the queue: its number, 0 when there is none, and state.
std::pair<int, int> NewestJob(const char* queue) {
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue, 0, CUPS_WHICHJOBS_ALL);
  std::pair<int, int> newest{0, 0};
  for (int i = 0; i < count; ++i)
    if (jobs[i].id > newest.first)
      newest = {jobs[i].id, jobs[i].state};
  cupsFreeJobs(count, jobs);
  return newest;
}

// Whether the newest job of CAPTURE has come out at path. Fails as soon as
// the job or the queue cannot go on, with what the spooler says of both.
testing::AssertionResult OutputArrived(const QString& path) {
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    const auto [job, jobState] = NewestJob("CAPTURE");
    if (jobState == IPP_JSTATE_COMPLETED) {
      if (QFileInfo(path).size() > 0)
        return testing::AssertionSuccess();
      return testing::AssertionFailure()
             << "job " << job << " completed, but " << path.toStdString() << " is empty";
    }
    // Held, stopped, canceled or aborted, or a stopped queue: nothing will come.
    const SpoolerWord queue = AskSpooler("printer", "ipp://localhost/printers/CAPTURE");
    const bool cannotGoOn = job == 0 || jobState > IPP_JSTATE_PROCESSING || queue.State == 0 ||
                            queue.State == IPP_PSTATE_STOPPED;
    // A job that neither ends nor fails would run into the test's time limit
    // without a word.
    if (cannotGoOn || waited.elapsed() > 60000)
      return testing::AssertionFailure()
             << "no output at " << path.toStdString() << "\n"
             << AskSpooler("job", "ipp://localhost/jobs/" + std::to_string(job)).Text << "\n"
             << queue.Text;
    QThread::msleep(50);
  }
}

TEST_F(PrintSpooler, ThePaperShowsTheViewsLinesOnThePagesTheLayoutGives) {
  const QStringList lines = FixtureReport(true);
  AcceptNextDialog();
  PrintReport(Flow, ToU32Lines(lines));
  EXPECT_EQ(PrintForm, nullptr);
  ASSERT_TRUE(OutputArrived(Output));
  EXPECT_EQ(PrintedLines(Output), VisibleLines(lines));
  EXPECT_EQ(PdfPageCount(Output), ExpectedPageCount(Printer(), ThePrinterObject().Font, lines));

  // A second Print opens the set-up dialog on the printer chosen before.
  QFile::remove(Output);
  QString preset;
  AcceptNextDialog(&preset);
  const QStringList shortReport = FixtureReport(false);
  PrintReport(Flow, ToU32Lines(shortReport));
  EXPECT_EQ(preset, QStringLiteral("CAPTURE"));
  ASSERT_TRUE(OutputArrived(Output));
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
    PrintReport(Flow, ToU32Lines(FixtureReport(false)));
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
    PrintReport(Flow, ToU32Lines(FixtureReport(false)));
    ADD_FAILURE() << "no error";
  } catch (const PrintError& error) {
    EXPECT_STREQ(error.what(), "The printer CAPTURE is not accepting jobs");
  }
  EXPECT_TRUE(RunCommand(QStringLiteral("cupsaccept"), {QStringLiteral("CAPTURE")}));
  EXPECT_EQ(PrintForm, nullptr);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(QFileInfo::exists(Output));
}

}  // namespace
