#include "app/trelvane_form.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <functional>
#include <memory>

#include "app/memo_line_list.h"
#include "printing/print_form.h"
#include "printing/printer_object.h"
#include "report/report_composition.h"
#include "settings/directory_setting.h"
#include "tests/app/main_window_fixture.h"
#include "tests/printing/printed_pages.h"
#include "tests/support/calibration_bytes.h"
#include "tests/support/modal.h"
#include "tests/support/qt_printers.h"
#include "tests/support/temp_dir.h"

namespace {

using TrelvaneFormTest = MainWindowTest;

// Start-up and Load through the real window, its file dialog and the
// user's settings file; the rules they follow are the behaviour's.
TEST_F(TrelvaneFormTest, LoadIsWiredToTheFileDialogTheViewAndTheSettingsFile) {
  const auto form = Start();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Trelvane v2.0"));
  // The first run offers, and stores, the program's own directory.
  const std::string ownDirectory =
      QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString() + "/";
  EXPECT_EQ(Stored(), ownDirectory);

  const std::string path = Fixture();
  QString openedIn;
  ChooseInDialog(path, &openedIn);
  form->LoadButton->click();
  EXPECT_EQ(openedIn + "/", Q(ownDirectory));
  EXPECT_EQ(MemoLines(*form->Memo), ReportAsShown(path, false));
  EXPECT_EQ(form->LoadedFileLabel->text(), QStringLiteral("File: Route 7.cal"));
  const std::string directory = Dir.Path.string() + "/";
  EXPECT_EQ(Stored(), directory);

  // The next dialog opens there; cancelling it empties the view and keeps the setting.
  ChooseInDialog("", &openedIn);
  form->LoadButton->click();
  EXPECT_EQ(openedIn + "/", Q(directory));
  ExpectEmptyState(*form);
  EXPECT_EQ(Stored(), directory);
}

TEST_F(TrelvaneFormTest, ALoadChangesOnlyTheRememberedDirectoryInTheSettingsFile) {
  // Comments, bytes that are not UTF-8 and a value of a kind Qt does not know.
  const std::string settingsFile = Dir / "config/Quenlow/Trelvane.conf";
  const std::string before =
      "; kept as it is\n[directories]\nCalibration%20Directory=/srv/old/ ; last used\n"
      "Werkstatt=M\xFCnchen\n[other]\nshape=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\fTrelvaneType\\0)\n";
  QDir().mkpath(Q(Dir / "config/Quenlow"));
  std::ofstream(settingsFile, std::ios::binary) << before;

  const auto form = Start();
  ChooseInDialog(Fixture());
  form->LoadButton->click();
  std::string after = before;
  after.replace(after.find("/srv/old/"), 9, Dir.Path.string() + "/");
  QFile file(Q(settingsFile));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().toStdString(), after);
}

// The file dialog hands back a typed name as it is, and a name that is not
// found is told in the platform's error box.
TEST_F(TrelvaneFormTest, ATypedNameThatDoesNotExistIsNotFound) {
  const auto form = Start();
  const std::string before = Stored();
  const std::string missing = Dir / "Route 8";  // not completed with ".cal"
  Dir.Write("Route 8.cal", {});
  BoxSeen box;
  ChooseInDialog(missing, nullptr, [&box] { CloseNextMessageBox(box); });
  form->LoadButton->click();
  EXPECT_EQ(box.Text, QStringLiteral("File <") + Q(missing) + QStringLiteral("> not found"));
  EXPECT_EQ(box.Title, QStringLiteral("Error"));
  EXPECT_EQ(box.Icon, QMessageBox::Critical);
  EXPECT_EQ(box.Buttons, QMessageBox::Ok);
  EXPECT_EQ(box.Format, Qt::PlainText);
  ExpectEmptyState(*form);
  EXPECT_EQ(Stored(), before);
}

// A file in the root directory leaves "/" as the directory to remember (the
// path rule is tested with the other paths); the window opens its dialog
// there once it is remembered. No test writes into the root directory.
TEST_F(TrelvaneFormTest, TheRootDirectoryRememberedOpensTheDialogThere) {
  WriteDirectorySetting(KeyName, ValueName, "/");
  const auto form = Start();
  QString openedIn;
  ChooseInDialog("", &openedIn);
  form->LoadButton->click();
  EXPECT_EQ(openedIn, QStringLiteral("/"));
  EXPECT_EQ(Stored(), "/");
}

TEST_F(TrelvaneFormTest, ReportErrorsReachTheStandardErrorBox) {
  // A regular file whose first bytes cannot be read.
  const std::string unreadable = "/proc/self/mem";
  const auto form = Start([&](QWidget*, const QString&) { return std::optional(Q(unreadable)); });
  BoxSeen box;
  CloseNextMessageBox(box);
  form->LoadButton->click();
  EXPECT_EQ(box.Text,
            QStringLiteral("File </proc/self/mem> could not be read: Input/output error."));
  EXPECT_EQ(box.Title, QCoreApplication::applicationName());
  EXPECT_EQ(box.Icon, QMessageBox::Critical);
  EXPECT_EQ(box.Buttons, QMessageBox::Ok);
  EXPECT_EQ(box.Format, Qt::PlainText);
}

// The program's icon is a bitmap that needs no PNG decoder at start-up:
// made from the packaged icon, it must stay that icon, alpha included.
TEST(ProgramIcon, IsThePackagedIconPixelForPixel) {
  QImageReader reader(QStringLiteral(":/app/trelvane-64.bmp"), "bmp");
  reader.setAutoDetectImageFormat(false);
  const QImage icon = reader.read();
  ASSERT_FALSE(icon.isNull()) << reader.errorString().toStdString();
  EXPECT_TRUE(icon.hasAlphaChannel());
  const QImage packaged(QStringLiteral(TRELVANE_PACKAGED_ICON));
  ASSERT_FALSE(packaged.isNull());
  EXPECT_EQ(icon.convertToFormat(QImage::Format_ARGB32),
            packaged.convertToFormat(QImage::Format_ARGB32));
}

TEST_F(TrelvaneFormTest, AStartUpErrorIsShownAndTheWindowStillOpens) {
  // A remembered value that is not a string.
  QDir().mkpath(Q(Dir / "config/Quenlow"));
  std::ofstream(Dir / "config/Quenlow/Trelvane.conf")
      << "[directories]\nCalibration%20Directory=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x2a)\n";
  BoxSeen box;
  WhenModal([&box](QWidget* splash) {
    static_cast<QDialog*>(splash)->accept();
    CloseNextMessageBox(box);
  });
  const TTrelvaneForm form;
  EXPECT_EQ(box.Text, QStringLiteral("Invalid data type for 'Calibration Directory'"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Trelvane v2.0"));
  EXPECT_NE(form.LoadButton, nullptr);
}

TEST_F(TrelvaneFormTest, LayoutKeepsItsMinimumAndDoneFollowsTheRightEdge) {
  const auto form = Start();
  EXPECT_EQ(form->size(), QSize(592, 373));
  EXPECT_EQ(form->minimumSize(), QSize(592, 373));
  EXPECT_EQ(form->DoneButton->geometry(), QRect(512, 8, 75, 25));
  EXPECT_EQ(form->Memo->geometry(), QRect(5, 5, 582, 322));
  // The window makes itself active when first shown, with the focus on Load.
  QElapsedTimer waited;
  waited.start();
  while (QApplication::activeWindow() != form.get() && waited.elapsed() < 5000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(QApplication::focusWidget(), form->LoadButton);

  form->resize(900, 500);
  QApplication::processEvents();
  EXPECT_EQ(form->DoneButton->geometry(), QRect(900 - 5 - 75, 8, 75, 25));
  EXPECT_EQ(form->LoadButton->geometry(), QRect(4, 8, 75, 25));
  EXPECT_EQ(form->ShowMaterialsCheckbox->geometry(), QRect(392, 12, 97, 17));
  EXPECT_EQ(form->Memo->geometry(), QRect(5, 5, 890, 500 - 41 - 10));

  form->resize(300, 200);
  EXPECT_EQ(form->size(), QSize(592, 373));

  // The keyboard focus goes Load, Print, Done, Show Materials, the report view.
  const std::vector<QWidget*> order = {form->PrintButton, form->DoneButton,
                                       form->ShowMaterialsCheckbox, form->Memo};
  for (QWidget* next : order) {
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &tab);
    EXPECT_EQ(QApplication::focusWidget(), next);
  }
}

TEST_F(TrelvaneFormTest, ALongFileNameLiesBeneathTheControls) {
  const auto form = Start();
  if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {  // the runs for dense screens
    EXPECT_EQ(form->devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
  }
  const std::string name = std::string(86, 'W') + ".cal";
  ChooseInDialog(Dir.Write(name, CalibrationBytes().Bytes));
  form->LoadButton->click();
  ASSERT_EQ(form->LoadedFileLabel->text(), QStringLiteral("File: ") + Q(name));
  // The label runs on under the check box and Done, past the window's edge.
  ASSERT_GT(form->LoadedFileLabel->geometry().right(), form->DoneButton->geometry().right());

  // The label paints nothing over Done: inside its edge, which at a fractional
  // scale shares device pixels with what lies beside it.
  const QRect doneArea =
      QRect(form->DoneButton->mapTo(form.get(), QPoint(0, 0)), form->DoneButton->size())
          .adjusted(1, 1, -1, -1);
  const QImage doneOverLabel = form->grab(doneArea).toImage();
  form->LoadedFileLabel->hide();
  EXPECT_TRUE(form->grab(doneArea).toImage() == doneOverLabel);
  form->LoadedFileLabel->show();

  const struct {
    const char* Where;
    QWidget* Control;
    int X;
  } points[] = {
      {"Done, left", form->DoneButton, 3},
      {"Done, centre", form->DoneButton, 37},
      {"Done, right", form->DoneButton, 71},
      {"Show Materials, box", form->ShowMaterialsCheckbox, 6},
      {"Show Materials, caption", form->ShowMaterialsCheckbox, 60},
  };
  for (const auto& point : points) {
    SCOPED_TRACE(point.Where);
    // At the height of the label's text, clicked through the window as a user
    // would: the click goes to whatever lies on top there.
    const QPoint inWindow = point.Control->mapTo(
        form.get(),
        QPoint(point.X, form->LoadedFileLabel->geometry().center().y() - point.Control->y()));
    EXPECT_EQ(form->childAt(inWindow), point.Control);
    const bool checked = form->ShowMaterialsCheckbox->isChecked();
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, inWindow);
    if (point.Control == form->DoneButton) {
      EXPECT_FALSE(form->isVisible());
      form->show();
    } else {
      EXPECT_NE(form->ShowMaterialsCheckbox->isChecked(), checked);
    }
  }
}

TEST_F(TrelvaneFormTest, DoneClosesTheWindowWithoutAQuestion) {
  const auto form = Start();
  form->DoneButton->click();
  EXPECT_FALSE(form->isVisible());
}

TEST_F(TrelvaneFormTest, PrintSendsTheViewsLinesAndIgnoresCommandsMeanwhile) {
  const auto form = Start();
  const std::string path = Fixture();
  ChooseInDialog(path);
  form->LoadButton->click();
  ThePrinterObject().Printer.setOutputFormat(QPrinter::PdfFormat);

  bool ignored = false;
  WhenModal([&](QWidget* dialog) {
    TypeOutputFile(dialog, Q(Dir / "printed.pdf"));
    // Clicks that reach the window while the job runs change nothing.
    QTimer::singleShot(0, [&] {
      form->DoneButton->click();
      form->LoadButton->click();
      form->close();
      ignored = PrintForm != nullptr && form->isVisible() &&
                QApplication::activeModalWidget() == nullptr && !MemoLines(*form->Memo).isEmpty();
    });
    static_cast<QDialog*>(dialog)->accept();
  });
  form->PrintButton->click();
  EXPECT_TRUE(ignored);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(PrintedLines(Q(Dir / "printed.pdf")), VisibleLines(MemoLines(*form->Memo)));
}

}  // namespace
