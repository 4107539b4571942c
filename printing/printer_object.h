#pragma once

#include <QFont>

class QPrinter;

// The program's one printer: the printer and settings chosen in the set-up
// dialog, and the font of its drawing surface. Made on first use; they last
// until the program ends and preset the next dialog and job.
struct PrinterObject {
  QPrinter& Printer;
  QFont& Font;
};

PrinterObject ThePrinterObject();
