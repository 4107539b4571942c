// The Print command's dialog on a real print spooler: a private cupsd whose
// queue CAPTURE writes each job into a PDF file (started by the test fixture).
// What the dialog offers for the queue reaches the queue: the chosen pages
// on the paper, the rest as the job's attributes.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "printing/print_command.h"
#include "printing/print_error.h"
#include "printing/printer_object.h"
#include "qtsupport/u32_text.h"
#include "tests/printing/print_dialog_hand.h"
#include "tests/printing/printed_pages.h"
#include "tests/printing/spooler_test.h"
#include "tests/support/calibration_bytes.h"
#include "tests/support/modal.h"
#include "tests/support/qt_printers.h"
#include "tests/support/report_as_shown.h"
#include "tests/support/temp_dir.h"

namespace {

const QString FileEntry = QStringLiteral("Print to File (PDF)");

// Lines enough for three pages, each line telling its number.
QStringList NumberedLines() {
  QStringList lines;
  for (int line = 1; line <= 180; ++line)
    lines.append(QStringLiteral("line %1").arg(line));
  return lines;
}

QString CommandOutput(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The number of the queue's newest job, finished or not; 0 for none.
int LastJob() {
  const QString jobs =
      CommandOutput(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"),
                                               QStringLiteral("-o"), QStringLiteral("CAPTURE")});
  int last = 0;
  for (const auto& match :
       QRegularExpression(QStringLiteral("^CAPTURE-(\\d+)"), QRegularExpression::MultilineOption)
           .globalMatch(jobs))
    last = std::max(last, match.captured(1).toInt());
  return last;
}

// The attributes the spooler holds for a job, by name, as ipptool shows them.
std::map<QString, QString> JobAttributes(int job) {
  const QString socket =
      QString::fromUtf8(QUrl::toPercentEncoding(qEnvironmentVariable("CUPS_SERVER")));
  const QString listing = CommandOutput(
      QStringLiteral("ipptool"),
      {QStringLiteral("-tv"), QStringLiteral("ipp://%1/jobs/%2").arg(socket, QString::number(job)),
       QStringLiteral("get-job-attributes.test")});
  std::map<QString, QString> attributes;
  for (const auto& match : QRegularExpression(QStringLiteral("^\\s+([\\w-]+) \\([^)]*\\) = (.*)$"),
                                              QRegularExpression::MultilineOption)
                               .globalMatch(listing))
    attributes[match.captured(1)] = match.captured(2);
  return attributes;
}

// Waits until the spooler has no job left and the output file has appeared.
bool WaitForOutput(const QString& path) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 60000) {
    if (CommandOutput(QStringLiteral("lpstat"), {QStringLiteral("-o")}).trimmed().isEmpty() &&
        QFileInfo(path).size() > 0)
      return true;
    QThread::msleep(100);
  }
  return false;
}

void PrintWith(const DialogChoice& choice) {
  WhenModal([choice](QWidget* dialog) {
    Choose(dialog, choice);
    ClickPrint(dialog);
  });
}

// The spooler's fixture, with a home directory of the test's own for the
// PDF files the dialog proposes.
class PrintDialogSpooler : public PrintSpooler {
 protected:
  void SetUp() override {
    PrintSpooler::SetUp();
    SavedHome = qgetenv("HOME");
    qputenv("HOME", QByteArray::fromStdString(Home.Path.string()));
  }
  void TearDown() override { qputenv("HOME", SavedHome); }

  // Prints the lines on the queue with the choice and returns the pages that
  // came out, once the spooler is done with them.
  QStringList PrintedPages(const QStringList& lines, const DialogChoice& choice) {
    QFile::remove(Output);
    PrintWith(choice);
    PrintReport(Flow, ToU32Lines(lines));
    EXPECT_TRUE(WaitForOutput(Output));
    return PdfPageTexts(Output);
  }

  TempDir Home;
  QByteArray SavedHome;
};

TEST_F(PrintDialogSpooler, TheQueueGetsTheChosenPagesAndTheSpoolerTheChosenCopiesAndSides) {
  const QStringList lines = NumberedLines();
  const QStringList laidOut = PrintedPages(lines, {});
  ASSERT_EQ(laidOut.size(), 3);

  const struct {
    const char* Name;
    DialogChoice Choice;
    std::vector<int> Pages;                 // as laid out, numbered from 1
    std::map<QString, QString> Attributes;  // "" for one the job must not have
  } cases[] = {
      {"one page", {.FromPage = 2, .ToPage = 2}, {2}, {{"copies", ""}, {"sides", "one-sided"}}},
      {"last page first", {.Reverse = true}, {3, 2, 1}, {{"copies", ""}}},
      {"collated copies",
       {.FromPage = 1, .ToPage = 2, .Copies = 2},
       {1, 2, 1, 2},
       {{"copies", "2"}, {"Collate", "true"}}},
      {"copies not collated, last page first",
       {.Reverse = true, .Copies = 2, .Collate = false},
       {3, 3, 2, 2, 1, 1},
       {{"copies", "2"}, {"Collate", ""}}},
      {"both sides", {.DuplexLongSide = true}, {1, 2, 3}, {{"sides", "two-sided-long-edge"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(PageNumbersAmong(PrintedPages(lines, c.Choice), laidOut), c.Pages);
    const std::map<QString, QString> attributes = JobAttributes(LastJob());
    for (const auto& [name, value] : c.Attributes) {
      const auto found = attributes.find(name);
      EXPECT_EQ(found != attributes.end() ? found->second : QString(), value) << name.toStdString();
    }
  }

  // A range with no page of the report sends no job.
  const int jobsBefore = LastJob();
  QFile::remove(Output);
  PrintWith({.FromPage = 4, .ToPage = 4});
  try {
    PrintReport(Flow, ToU32Lines(lines));
    ADD_FAILURE() << "no error";
  } catch (const PrintError& error) {
    EXPECT_STREQ(error.what(),
                 "Nothing was printed: the report has 3 pages, none of them among the pages "
                 "chosen (4)");
  }
  EXPECT_EQ(LastJob(), jobsBefore);
  EXPECT_FALSE(QFileInfo::exists(Output));
}

TEST_F(PrintDialogSpooler, EachPrintStartsWithTheWholeReportOnceInOrder) {
  const QStringList lines = NumberedLines();
  const QStringList laidOut = PrintedPages(lines, {});
  ASSERT_EQ(laidOut.size(), 3);
  EXPECT_EQ(
      PageNumbersAmong(
          PrintedPages(
              lines, {.FromPage = 2, .ToPage = 3, .Reverse = true, .Copies = 2, .Collate = false}),
          laidOut),
      (std::vector<int>{3, 3, 2, 2}));
  // The next Print taken as the dialog opens, as with Enter: the choices of
  // the job before do not come back hidden under "Options".
  QFile::remove(Output);
  WhenModal([](QWidget* dialog) { ClickPrint(dialog); });
  PrintReport(Flow, ToU32Lines(lines));
  ASSERT_TRUE(WaitForOutput(Output));
  EXPECT_EQ(PageNumbersAmong(PdfPageTexts(Output), laidOut), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(JobAttributes(LastJob()).count(QStringLiteral("copies")), 0u);
}

TEST_F(PrintDialogSpooler, ThePrinterPropertiesReachTheQueue) {
  const QStringList lines = NumberedLines();
  const QStringList sheets = PrintedPages(lines, {.PagesPerSheet = 2, .JobPriority = 80});
  EXPECT_EQ(sheets.size(), 2);
  const std::map<QString, QString> attributes = JobAttributes(LastJob());
  EXPECT_EQ(attributes.count(QStringLiteral("number-up"))
                ? attributes.at(QStringLiteral("number-up"))
                : QString(),
            QStringLiteral("2"));
  EXPECT_EQ(attributes.count(QStringLiteral("job-priority"))
                ? attributes.at(QStringLiteral("job-priority"))
                : QString(),
            QStringLiteral("80"));
}

TEST_F(PrintDialogSpooler, TheQueueIsOfferedItsOwnChoicesAndAFileNotThem) {
  const struct {
    QString Printer;
    Offer Duplex;
    Offer ColorMode;  // the queue has its own in its properties
    Offer PagesPerSheet;
    bool JobOptions;
  } cases[] = {
      {QStringLiteral("CAPTURE"), Offer::Offered, Offer::Hidden, Offer::Offered, true},
      {FileEntry, Offer::Disabled, Offer::Offered, Offer::Disabled, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Printer.toStdString());
    std::vector<Offer> offers;
    std::vector<Offer> neverOffered;
    bool jobOptions = false;
    WhenModal([&](QWidget* dialog) {
      Choose(dialog, {.Printer = c.Printer});
      auto* tabs = DialogWidget<QTabWidget>(dialog, "tabs");
      if (tabs != nullptr)
        tabs->setCurrentIndex(1);  // Options
      for (const char* name : {"duplexLong", "colorMode"})
        offers.push_back(OfferOf(DialogWidget<QWidget>(dialog, name)));
      if (tabs != nullptr)
        tabs->setCurrentIndex(0);  // Copies
      for (const char* name : {"pagesRadioButton", "pagesLineEdit", "pageSetCombo"})
        neverOffered.push_back(OfferOf(DialogWidget<QWidget>(dialog, name)));
      WhenModalOver(dialog, [&](QWidget* properties) {
        offers.push_back(OfferOf(DialogWidget<QWidget>(properties, "pagesPerSheetButtonGroup")));
        auto* pages = DialogWidget<QTabWidget>(properties, "tabs");
        for (int i = 0; pages != nullptr && i < pages->count(); ++i) {
          if (pages->tabText(i) == QStringLiteral("Job Options"))
            jobOptions = pages->isTabEnabled(i);
        }
        static_cast<QDialog*>(properties)->reject();
      });
      DialogWidget<QPushButton>(dialog, "properties")->click();
      static_cast<QDialog*>(dialog)->reject();
    });
    PrintReport(Flow, ToU32Lines(NumberedLines()));
    EXPECT_EQ(offers, (std::vector<Offer>{c.Duplex, c.ColorMode, c.PagesPerSheet}));
    EXPECT_EQ(neverOffered, std::vector<Offer>(3, Offer::Hidden));
    EXPECT_EQ(jobOptions, c.JobOptions);
  }
}

TEST_F(PrintDialogSpooler, TheDialogOpensOnTheOutputChosenLast) {
  const TempDir dir;
  const std::string calibration = dir.Write("route-7-plow.cal", CalibrationBytes().Bytes);
  const QString proposed = QString::fromStdString((Home.Path / "route-7-plow.pdf").string());
  const QStringList lines = ReportAsShown(calibration, false);

  const struct {
    QString Chosen;
    QString OpensOn;
    QString Output;  // the file the dialog shows
  } steps[] = {
      {FileEntry, FileEntry, proposed},
      {QStringLiteral("CAPTURE"), QStringLiteral("CAPTURE"), proposed},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Chosen.toStdString());
    QFile::remove(proposed);
    QFile::remove(Output);
    PrintWith({.Printer = step.Chosen});
    PrintReport(Flow, ToU32Lines(lines), calibration);
    EXPECT_TRUE(step.Chosen == FileEntry ? QFileInfo(proposed).size() > 0 : WaitForOutput(Output));

    QString opensOn;
    QString output;
    WhenModal([&](QWidget* dialog) {
      if (auto* printers = DialogWidget<QComboBox>(dialog, "printers"))
        opensOn = printers->currentText();
      if (auto* file = DialogWidget<QLineEdit>(dialog, "filename"))
        output = file->text();
      static_cast<QDialog*>(dialog)->reject();
    });
    PrintReport(Flow, ToU32Lines(lines), calibration);
    EXPECT_EQ(opensOn, step.OpensOn);
    EXPECT_EQ(output, step.Output);
  }
}

}  // namespace
