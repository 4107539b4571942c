/*
 * Drives PrintReport through Qt's own print dialog and reads back the PDF files it leaves.
 * PrintReport waits in the dialog's event loop, so a test first arms a callback with WhenModal or
 * PrintWith; the callback fills in the dialog and accepts or rejects it, and PrintReport then
 * prints, returns or throws a PrintError. Afterwards the tests read the PDF's text, pages and
 * title, or compare the directory's state before and after. The printer object is shared by the
 * whole process, so the fixture sets its output again for each test.
 */
#include "printing/print_command.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>

#include <QMessageBox>
#include <QTabWidget>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "printing/print_error.h"
#include "printing/print_form.h"
#include "printing/printer_object.h"
#include "printing/queue_job.h"
#include "qtsupport/u32_text.h"
#include "report/display_text.h"
#include "report/report_composition.h"
#include "tests/printing/disk_state.h"
#include "tests/printing/file_size_limit.h"
#include "tests/printing/print_dialog_hand.h"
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
  // Runs the pdfinfo tool and takes the rest of its "Title:" line. Without the tool the output is
  // empty and so is the title, which fails the caller's comparison instead of passing unnoticed.
  QProcess pdfinfo;
  pdfinfo.start(QStringLiteral("pdfinfo"), {pdfPath});
  pdfinfo.waitForFinished(30000);
  const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
  return QRegularExpression(QStringLiteral("Title:\\s+([^\\n]*)")).match(info).captured(1);
}

// Lines enough for three pages, each line telling its number.
QStringList NumberedLines() {
  // The numbers also make each page's text unique, so a printed page can be matched to its
  // laid-out page by text alone.
  QStringList lines;
  for (int line = 1; line <= 180; ++line)
    lines.append(QStringLiteral("line %1").arg(line));
  return lines;
}

// Reads the dialog's proposed output file, then makes the choice and clicks Print.
void PrintWith(const DialogChoice& choice, QString* proposedOutput = nullptr) {
  // The choice is captured by value because the callback runs later, inside PrintReport, when the
  // caller's temporary is gone. The string behind proposedOutput must still be alive then. If the
  // field is not found, the string keeps its old value.
  WhenModal([choice, proposedOutput](QWidget* dialog) {
    if (proposedOutput != nullptr) {
      if (auto* output = DialogWidget<QLineEdit>(dialog, "filename"))
        *proposedOutput = output->text();
    }
    Choose(dialog, choice);
    ClickPrint(dialog);
  });
}

class PrintCommand : public testing::Test {
 protected:
  void SetUp() override {
    // Undoes what an earlier test left on the shared printer: output goes to this test's out.pdf
    // unless the dialog is given another name.
    Printer().setOutputFormat(QPrinter::PdfFormat);
    Printer().setOutputFileName(QString::fromStdString(Dir / "out.pdf"));
    // The proposed PDF files go into a home directory of the test's own.
    SavedHome = qgetenv("HOME");
    std::filesystem::create_directory(Home);
    qputenv("HOME", QByteArray::fromStdString(Home));
  }
  // Runs after a failed assertion too, so later tests do not inherit a HOME inside this test's
  // directory.
  void TearDown() override { qputenv("HOME", SavedHome); }
  static QPrinter& Printer() { return ThePrinterObject().Printer; }

  // After the command, however it ended: no progress window and no hour-glass.
  void ExpectCleanedUp() const {
    EXPECT_EQ(PrintForm, nullptr);
    // Null means that Qt's stack of override cursors is empty, so a cursor set once too often
    // shows up here.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(Flow.JobRunning());
  }

  // Must stay declared before Home, whose initialiser uses it: members are built in the order of
  // their declaration.
  TempDir Dir;
  const std::string Home = Dir / "home";
  QByteArray SavedHome;
  // One flow serves all the prints of a test, and gtest builds a new one with the fixture for the
  // next.
  PrintCommandFlow Flow;
};

TEST_F(PrintCommand, PrintsEachLineAsShownUnderTheProgressWindow) {
  CalibrationBytes bytes;
  // The s suffix keeps the bytes after the zero; a plain literal turned into a string would end at
  // "Plow".
  bytes.Text(0x00B, "Plow\0\xB0"s).U16(0x05A, 1234);  // a zero byte shows as the placeholder
  const QStringList lines = ReportAsShown(bytes.Bytes, true);

  bool sawProgress = false;
  WhenModal([&](QWidget* dialog) {
    ASSERT_NE(qobject_cast<QPrintDialog*>(dialog), nullptr);
    // Runs in the one pass of event processing before the job starts.
    QTimer::singleShot(0, [&] {
      // These hold only while PrintReport is running, and ExpectCleanedUp demands the opposite
      // afterwards, so they have to be sampled from inside the event loop.
      sawProgress = PrintForm != nullptr && PrintForm->isVisible() && Flow.JobRunning() &&
                    QApplication::overrideCursor() != nullptr &&
                    QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
    static_cast<QDialog*>(dialog)->accept();
  });
  PrintReport(Flow, ToU32Lines(lines));

  EXPECT_TRUE(sawProgress);
  ExpectCleanedUp();
  const QString pdf = QString::fromStdString(Dir / "out.pdf");
  EXPECT_EQ(PrintedLines(pdf), VisibleLines(lines));
  // The label's 11 characters and 29 spaces fill 40 columns; 24 spaces and the value's 6
  // characters fill the next 30. The zero byte prints as U+25A1 and the byte B0 as the degree
  // sign.
  EXPECT_TRUE(PrintedLines(pdf).contains(QStringLiteral("Truck Name:") + QString(29 + 24, ' ') +
                                         QStringLiteral("Plow\u25A1\u00B0")));
  // Counted with the printer and font the command has just used, so the expected number follows
  // the fonts of the machine. The next check makes sure that a page break was met at all.
  EXPECT_EQ(PdfPageCount(pdf), ExpectedPageCount(Printer(), ThePrinterObject().Font, lines));
  EXPECT_GT(PdfPageCount(pdf), 1);
  EXPECT_EQ(PdfTitle(pdf), QStringLiteral("Dezezuvo Trelvane"));
  EXPECT_EQ(ThePrinterObject().Font.family(), QStringLiteral("Courier New"));
}

TEST_F(PrintCommand, NothingToPrintOrACancelledDialogPrintsNothing) {
  bool dialogShown = false;
  // Armed once for both calls: the empty report must return without opening a dialog, which leaves
  // the callback waiting for the dialog of the second call.
  WhenModal(
      [&](QWidget* dialog) {
        dialogShown = true;
        static_cast<QDialog*>(dialog)->reject();
      },
      500);
  PrintReport(Flow, {});
  EXPECT_FALSE(dialogShown);

  PrintReport(Flow, ToU32Lines(ReportAsShown(CalibrationBytes().Bytes, false)));
  EXPECT_TRUE(dialogShown);
  ExpectCleanedUp();
  // SetUp named this file as the output, so it would be here if the cancelled job had started to
  // write.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Dir / "out.pdf")));
}

TEST_F(PrintCommand, APrintToAFileThatWouldCostAFileOrCannotBeWrittenIsAnError) {
  const std::string calibration = Dir.Write("Route 7.cal", CalibrationBytes().U16(0x02E, 60).Bytes);
  const std::string other = Dir.Write("Other.cal", CalibrationBytes().Bytes);
  const std::string linked = Dir / "linked.pdf";
  // This link and the hard link below reach the calibration file under other names, so comparing
  // paths as text would not find them out.
  std::filesystem::create_symlink(calibration, linked);
  const std::string hardLinked = Dir / "hard-linked.pdf";
  std::filesystem::create_hard_link(calibration, hardLinked);
  const std::string earlier = Dir / "earlier.pdf";
  // Begins as a PDF does, so it passes the check that stops Other.cal and the print gets as far as
  // writing.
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
    // Holds the bytes of the files and the targets of the links, so an equal state afterwards also
    // means that the earlier report survived a write that broke off midway.
    const auto before = DiskState(Dir.Path);
    // Accepted past the dialog's own checks of the file, as a file that
    // changes after them would be.
    WhenModal([&c](QWidget* dialog) {
      Choose(dialog, {.Output = QFile::decodeName(c.Target.c_str())});
      static_cast<QDialog*>(dialog)->accept();
    });
    try {
      // Lives inside the try block, so the limit is lifted before the handler and the checks after
      // it run. Writes past 8192 bytes fail with EFBIG, whose text is the "File too large" of the
      // expected message.
      std::optional<FileSizeLimit> limit;
      if (c.DiskFullAfter8KiB)
        limit.emplace(8 * 1024);
      PrintReport(Flow, ToU32Lines(lines), calibration);
      ADD_FAILURE() << "no error";
    } catch (const PrintError& error) {
      EXPECT_EQ(error.what(), c.Message);
    }
    ExpectCleanedUp();
    EXPECT_EQ(DiskState(Dir.Path), before);
  }
}

TEST_F(PrintCommand, TheFileGetsTheChosenPagesInTheChosenOrderAndCopies) {
  const QStringList lines = NumberedLines();
  const QString all = QString::fromStdString(Dir / "all.pdf");
  // Prints the whole report first; the text of its pages is what the output of each case is
  // matched against.
  PrintWith({.Output = all});
  PrintReport(Flow, ToU32Lines(lines));
  const QStringList laidOut = PdfPageTexts(all);
  ASSERT_EQ(laidOut.size(), ExpectedPageCount(Printer(), ThePrinterObject().Font, lines));
  // The cases name pages 1 to 3 and expect nothing beyond, so another page count ends the test
  // here.
  ASSERT_EQ(laidOut.size(), 3);

  const struct {
    const char* Name;
    DialogChoice Choice;
    std::vector<int> Pages;  // as laid out, numbered from 1
  } cases[] = {
      {"one page", {.FromPage = 2, .ToPage = 2}, {2}},
      {"a range past the last page", {.FromPage = 2, .ToPage = 9}, {2, 3}},
      {"every page again", {}, {1, 2, 3}},
      {"last page first", {.Reverse = true}, {3, 2, 1}},
      {"collated copies", {.FromPage = 1, .ToPage = 2, .Copies = 2}, {1, 2, 1, 2}},
      {"copies not collated, last page first",
       {.Reverse = true, .Copies = 2, .Collate = false},
       {3, 3, 2, 2, 1, 1}},
  };
  int number = 0;
  // The cases share one printer and one flow, so "every page again", coming after two ranges, must
  // print whole although a range was used before it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new name for each case, so that clicking Print meets no question about replacing a file.
    const QString output =
        QString::fromStdString(Dir / ("case-" + std::to_string(++number) + ".pdf"));
    DialogChoice choice = c.Choice;
    choice.Output = output;
    PrintWith(choice);
    PrintReport(Flow, ToU32Lines(lines));
    EXPECT_EQ(PageNumbersAmong(PdfPageTexts(output), laidOut), c.Pages);
  }

  // A range with no page of the report prints nothing.
  const auto before = DiskState(Dir.Path);
  // Pages 4 to 5 lie wholly past the third page, unlike 2 to 9 above, which still prints 2 and 3.
  // The file none.pdf must not appear, not even empty.
  PrintWith({.FromPage = 4, .ToPage = 5, .Output = QString::fromStdString(Dir / "none.pdf")});
  try {
    PrintReport(Flow, ToU32Lines(lines));
    ADD_FAILURE() << "no error";
  } catch (const PrintError& error) {
    EXPECT_STREQ(error.what(),
                 "Nothing was printed: the report has 3 pages, none of them among the pages "
                 "chosen (4-5)");
  }
  ExpectCleanedUp();
  EXPECT_EQ(DiskState(Dir.Path), before);
}

TEST_F(PrintCommand, WithoutAnyPrinterTheDialogOffersAFileAndOnlyWhatTheJobHonours) {
  const struct {
    const char* Tab;
    const char* Widget;
    Offer Expected;
  } dialogWidgets[] = {
      {"Copies", "printRange", Offer::Offered},      {"Copies", "reverse", Offer::Offered},
      {"Copies", "copies", Offer::Offered},          {"Copies", "collate", Offer::Offered},
      {"Copies", "pagesRadioButton", Offer::Hidden}, {"Copies", "pagesLineEdit", Offer::Hidden},
      {"Copies", "pageSetCombo", Offer::Hidden},     {"Copies", "printSelection", Offer::Hidden},
      {"Copies", "printCurrentPage", Offer::Hidden}, {"Options", "colorMode", Offer::Offered},
      {"Options", "duplexLong", Offer::Disabled},    {"Options", "duplexShort", Offer::Disabled},
  };
  QStringList printers;
  std::vector<Offer> offers;
  QStringList enabledTabs;
  // Starts at a value the last check refuses, so a group that is never found fails the test.
  Offer pagesPerSheet = Offer::Offered;
  WhenModal([&](QWidget* dialog) {
    Choose(dialog, {});
    if (auto* list = DialogWidget<QComboBox>(dialog, "printers")) {
      EXPECT_TRUE(DialogWidget<QWidget>(dialog, "filename")->isEnabled());
      for (int i = 0; i < list->count(); ++i)
        printers.append(list->itemText(i));
    }
    auto* tabs = DialogWidget<QTabWidget>(dialog, "tabs");
    for (const auto& w : dialogWidgets) {
      // Brings the widget's tab to the front first, because Qt counts widgets on the other tabs as
      // not visible.
      for (int i = 0; tabs != nullptr && i < tabs->count(); ++i) {
        if (tabs->tabText(i) == QLatin1String(w.Tab))
          tabs->setCurrentIndex(i);
      }
      if (auto* widget = DialogWidget<QWidget>(dialog, w.Widget))
        offers.push_back(OfferOf(widget));
    }
    // Must be armed before the properties button is clicked below: the click opens a second dialog
    // over this one, which the callback reads and then rejects.
    WhenModalOver(dialog, [&](QWidget* properties) {
      if (auto* pages = DialogWidget<QTabWidget>(properties, "tabs")) {
        for (int i = 0; i < pages->count(); ++i) {
          if (pages->isTabEnabled(i))
            enabledTabs.append(pages->tabText(i));
        }
      }
      if (auto* group = DialogWidget<QWidget>(properties, "pagesPerSheetButtonGroup"))
        pagesPerSheet = OfferOf(group);
      static_cast<QDialog*>(properties)->reject();
    });
    if (auto* button = DialogWidget<QPushButton>(dialog, "properties"))
      button->click();
    static_cast<QDialog*>(dialog)->reject();
  });
  PrintReport(Flow, ToU32Lines(NumberedLines()));

  EXPECT_EQ(printers, QStringList{QStringLiteral("Print to File (PDF)")});
  // A widget that was not found adds no offer and would shift those after it. With equal sizes,
  // offers[i] belongs to dialogWidgets[i].
  ASSERT_EQ(offers.size(), std::size(dialogWidgets));
  for (std::size_t i = 0; i < offers.size(); ++i)
    EXPECT_EQ(offers[i], dialogWidgets[i].Expected) << dialogWidgets[i].Widget;
  // The job options act on a spooler's job only; pages per sheet Qt takes away itself.
  EXPECT_EQ(enabledTabs, QStringList{QStringLiteral("Page")});
  EXPECT_EQ(pagesPerSheet, Offer::Disabled);
}

TEST_F(PrintCommand, PrintToAFileProposesTheReportsNameInTheDirectoryUsedLast) {
  const std::string route = Dir.Write("route-7-plow.cal", CalibrationBytes().Bytes);
  const std::string plow = Dir.Write("Plow 9.cal", CalibrationBytes().Bytes);
  const std::string elsewhere = Dir / "elsewhere";
  std::filesystem::create_directory(elsewhere);
  // What the user finds in a fresh run: Qt's printer without a file.
  Printer().setOutputFileName(QString());

  // The steps build on each other and must keep their order: the second writes into elsewhere, the
  // third expects to be offered that directory, and the fourth removes it first and expects the
  // home directory again. No step writes to a file that is already there, so no question about
  // replacing one comes up.
  const struct {
    const char* Name;
    std::string Loaded;
    std::string Typed;  // the user's own choice, if any
    std::string Proposed;
    std::string Written;
    bool RemoveElsewhere;
  } steps[] = {
      {"the home directory at first", route, "", Home + "/route-7-plow.pdf",
       Home + "/route-7-plow.pdf", false},
      {"a file of the user's choosing", plow, elsewhere + "/own.pdf", Home + "/Plow 9.pdf",
       elsewhere + "/own.pdf", false},
      {"the directory used last", route, "", elsewhere + "/route-7-plow.pdf",
       elsewhere + "/route-7-plow.pdf", false},
      {"the home directory when that one has gone", plow, "", Home + "/Plow 9.pdf",
       Home + "/Plow 9.pdf", true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Name);
    if (step.RemoveElsewhere)
      std::filesystem::remove_all(elsewhere);
    const QStringList lines = ReportAsShown(step.Loaded, false);
    QString proposed;
    // With nothing typed the proposal stands, and the PDF is then looked for under the proposed
    // name.
    PrintWith({.Output = QString::fromStdString(step.Typed)}, &proposed);
    PrintReport(Flow, ToU32Lines(lines), step.Loaded);
    ExpectCleanedUp();
    EXPECT_EQ(proposed, QString::fromStdString(step.Proposed));
    EXPECT_EQ(PrintedLines(QString::fromStdString(step.Written)), VisibleLines(lines));
  }
}

TEST_F(PrintCommand, AProposedFileThatExistsIsReplacedOnlyWhenTheUserSaysSo) {
  const std::string calibration = Dir.Write("route-7-plow.cal", CalibrationBytes().Bytes);
  const std::string earlier = Home + "/route-7-plow.pdf";
  const std::string earlierContent = "%PDF-1.4\n% an earlier report\n";
  const QStringList lines = ReportAsShown(calibration, false);

  const struct {
    QMessageBox::StandardButton Answer;
    bool Replaced;
  } cases[] = {{QMessageBox::No, false}, {QMessageBox::Yes, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Replaced);
    // Written again for each answer, so both cases start from the same earlier report.
    std::ofstream(earlier) << earlierContent;
    QString question;
    WhenModal([&](QWidget* dialog) {
      // Armed before the click on OK, which raises the question while this callback is still
      // running.
      WhenModalOver(dialog, [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        question = box->text();
        box->button(c.Answer)->click();
      });
      // The button is clicked, where other tests call accept(), because the question comes from
      // the dialog's own check of the file.
      DialogButton(dialog, QDialogButtonBox::Ok)->click();
      // Not replaced: the dialog stays for another name, and is cancelled.
      if (dialog->isVisible())
        static_cast<QDialog*>(dialog)->reject();
    });
    PrintReport(Flow, ToU32Lines(lines), calibration);
    ExpectCleanedUp();
    EXPECT_EQ(question, QString::fromStdString(earlier) +
                            QStringLiteral(" already exists.\nDo you want to overwrite it?"));
    if (c.Replaced) {
      EXPECT_EQ(PrintedLines(QString::fromStdString(earlier)), VisibleLines(lines));
    } else {
      // Had the file gone, the lookup would give an empty string, which differs from the expected
      // text as well.
      EXPECT_EQ(DiskState(Home)["route-7-plow.pdf"], "file " + earlierContent);
    }
  }
}

TEST_F(PrintCommand, WithoutAnyPrinterThereIsNoDefaultPrinter) {
  // What Qt's printer is when the system has no printer and none was chosen:
  // PDF output without a file.
  QPrinter none;
  none.setOutputFormat(QPrinter::PdfFormat);
  QFont font;
  try {
    // Goes to the queue job directly, with no dialog to choose a printer, and with one line to
    // print, so that an empty report cannot be the reason it stops.
    PrintOnQueue({none, font}, {U"line"});
    ADD_FAILURE() << "no error";
  } catch (const PrintError& error) {
    EXPECT_STREQ(error.what(), "There is no default printer currently selected");
  }
}

}  // namespace
