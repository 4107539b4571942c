#pragma once

// What the tests on a real spooler share: a private cupsd, started by the
// CTest fixture of the test program, whose queue CAPTURE writes each job into
// the PDF file named by TRELVANE_CAPTURE_PDF.

#include <gtest/gtest.h>

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QString>

#include "printing/print_command_flow.h"
#include "printing/printer_object.h"
#include "tests/support/modal.h"

// Accepts the next print dialog, noting the printer it opened preset to.
inline void AcceptNextDialog(QString* presetPrinter = nullptr) {
  WhenModal([presetPrinter](QWidget* modal) {
    auto* dialog = qobject_cast<QPrintDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    if (presetPrinter != nullptr)
      *presetPrinter = dialog->printer()->printerName();
    dialog->accept();
  });
}

// The program's printer set to the queue CAPTURE, whose output is removed
// first.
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
  PrintCommandFlow Flow;
};
