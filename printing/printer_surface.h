#pragma once

#include "printing/qt_print_surface.h"

class QPrinter;

// A job on a Qt printer: a printer queue, or Qt's own output to a file.
class PrinterSurface : public QtPrintSurface {
 public:
  PrinterSurface(QPrinter& printer, QFont& font);
  ~PrinterSurface() override;

 protected:
  void SetTitle(const QString& title) override;
  bool Failed() const override;
  void Abandon() override;
  QString DeviceName() const override;

 private:
  QPrinter& Printer;
};

// What the user knows the printer by: its queue name, or the file it writes.
QString PrinterDisplayName(const QPrinter& printer);
