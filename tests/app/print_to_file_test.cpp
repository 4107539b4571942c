// The main window's Print into a file never replaces the file on show.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPrinter>
#include <QPushButton>

#include <filesystem>

#include "printing/printer_object.h"
#include "tests/app/main_window_fixture.h"
#include "tests/printing/disk_state.h"
#include "tests/printing/printed_pages.h"

namespace {

using PrintToFile = MainWindowTest;

// Tries to print over the loaded file twice, by its own path and through the symbolic link
// linked.pdf, which has another name but leads to the same file, so comparing names alone would
// not pass. The last print, to an unrelated name, shows that a refusal does not block later
// printing.
TEST_F(PrintToFile, TheLoadedFileIsNeverTheOutput) {
  const auto form = Start();
  const std::string path = Fixture();
  const std::string linked = Dir / "linked.pdf";
  std::filesystem::create_symlink(path, linked);
  ChooseInDialog(path);
  form->LoadButton->click();
  ThePrinterObject().Printer.setOutputFormat(QPrinter::PdfFormat);

  for (const std::string& target : {path, linked}) {
    SCOPED_TRACE(target);
    const auto before = DiskState(Dir.Path);
    BoxSeen box;
    // Set up before the click, so that it is waiting when the print dialog comes up. The message
    // box handler is set up only after that dialog is answered, so it meets the box and not the
    // dialog.
    WhenModal([&box, &target](QWidget* dialog) {
      TypeOutputFile(dialog, Q(target));
      static_cast<QDialog*>(dialog)->accept();
      CloseNextMessageBox(box);
    });
    form->PrintButton->click();
    EXPECT_TRUE(box.Shown);
    EXPECT_EQ(box.Icon, QMessageBox::Critical);
    EXPECT_EQ(box.Title, QCoreApplication::applicationName());
    EXPECT_EQ(box.Text, QStringLiteral("'") + Q(target) +
                            QStringLiteral("' is the report's calibration file; the PDF would "
                                           "replace it."));
    EXPECT_EQ(DiskState(Dir.Path), before);
  }

  // Another file is printed into as before.
  WhenModal([this](QWidget* dialog) {
    TypeOutputFile(dialog, Q(Dir / "printed.pdf"));
    static_cast<QDialog*>(dialog)->accept();
  });
  form->PrintButton->click();
  EXPECT_EQ(PrintedLines(Q(Dir / "printed.pdf")), VisibleLines(MemoLines(*form->Memo)));
}

}  // namespace
