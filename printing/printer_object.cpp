#include "printing/printer_object.h"

#include <QCoreApplication>
#include <QPrinter>

namespace {

struct PrinterState {
  QPrinter Printer{QPrinter::HighResolution};
  QFont Font;
};

PrinterState* State = nullptr;

// The printer must go before the application object, whose print support
// plugin it uses.
void ReleasePrinterState() {
  delete State;
  State = nullptr;
}

}  // namespace

PrinterObject ThePrinterObject() {
  if (State == nullptr) {
    State = new PrinterState;
    qAddPostRoutine(ReleasePrinterState);
  }
  return {State->Printer, State->Font};
}
