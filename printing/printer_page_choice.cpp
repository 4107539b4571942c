/*
 * Turns the printer's settings into a PageChoice; spans are added only when a page range was
 * chosen.
 */
#include "printing/printer_page_choice.h"

#include <QPageRanges>
#include <QPrinter>

PageChoice PageChoiceOf(const QPrinter& printer) {
  PageChoice choice;
  if (printer.printRange() == QPrinter::PageRange) {
    for (const QPageRanges::Range& range : printer.pageRanges().toRangeList())
      choice.Spans.push_back({range.from, range.to});
  }
  choice.LastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst;
  // Copies the printer makes itself must not be repeated here: 3 would become 9.
  if (!printer.supportsMultipleCopies()) {
    choice.Copies = printer.copyCount();
    choice.Collate = printer.collateCopies();
  }
  return choice;
}
