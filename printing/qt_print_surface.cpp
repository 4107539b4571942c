#include "printing/qt_print_surface.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPdfWriter>
#include <QPrinter>

#include "printing/print_error.h"
#include "printing/u32_text.h"

QString PrinterDisplayName(const QPrinter& printer) {
  if (printer.outputFormat() == QPrinter::PdfFormat)
    return printer.outputFileName();
  return printer.printerName();
}

std::vector<std::u32string> SystemFontNames() {
  const QString courierNew = QStringLiteral("Courier New");
  const QStringList families = QFontDatabase::families();
  std::vector<std::u32string> names;
  for (const QString& family : families)
    names.push_back(ToU32(family));
  // Fontconfig offers "Courier New" through a metric-compatible fixed-pitch
  // face without listing the name itself; it counts as offered then.
  if (!families.contains(courierNew, Qt::CaseInsensitive) &&
      QFontInfo(QFont(courierNew)).fixedPitch())
    names.push_back(ToU32(courierNew));
  return names;
}

QtPrintSurface::QtPrintSurface(QPagedPaintDevice& device) : Device(device) {}

QtPrintSurface::~QtPrintSurface() {
  if (Painter.isActive())
    Painter.end();
}

void QtPrintSurface::BeginJob(std::u32string_view title) {
  SetTitle(ToQString(title));
  if (!Painter.begin(&Device) || Failed()) {
    if (Painter.isActive())
      AbortJob();
    throw PrintError(
        QStringLiteral("The print job could not be started on %1").arg(DeviceName()).toStdString());
  }
  Painter.setFont(Font);
  Painter.setPen(Pen);
}

const QFontMetrics& QtPrintSurface::DeviceMetrics() {
  // Measured on the device itself: screen metrics differ from the printer's.
  if (!Metrics)
    Metrics.emplace(Font, &Device);
  return *Metrics;
}

std::int32_t QtPrintSurface::PrintableWidth() {
  return Device.width();
}

std::int32_t QtPrintSurface::PrintableHeight() {
  return Device.height();
}

TextExtent QtPrintSurface::MeasureRun(std::u32string_view run) {
  // The whole run, as it will be drawn; a sum of character widths would drift.
  const QFontMetrics& metrics = DeviceMetrics();
  return {metrics.horizontalAdvance(ToQString(run)), metrics.height()};
}

FontMetrics QtPrintSurface::TextMetrics() {
  const QFontMetrics& metrics = DeviceMetrics();
  return {metrics.height(), metrics.averageCharWidth()};
}

void QtPrintSurface::DrawRun(std::int32_t x, std::int32_t y, std::u32string_view run) {
  // Qt draws text at its baseline; the device gives the top of the text cell.
  Painter.drawText(QPoint(x, y + DeviceMetrics().ascent()), ToQString(run));
}

void QtPrintSurface::NewPage() {
  Device.newPage();
}

void QtPrintSurface::EndJob() {
  const bool ended = Painter.end();
  if (!ended || Failed())
    throw PrintError(QStringLiteral("The print job on %1 failed").arg(DeviceName()).toStdString());
}

std::vector<std::u32string> QtPrintSurface::FontNames() {
  return SystemFontNames();
}

void QtPrintSurface::AbortJob() {
  if (!Painter.isActive())
    return;
  Abandon();
  Painter.end();
}

PrinterSurface::PrinterSurface(QPrinter& printer) : QtPrintSurface(printer), Printer(printer) {}

PrinterSurface::~PrinterSurface() {
  // A job left running would still reach the spooler when the painter ends.
  if (Printer.paintingActive())
    AbortJob();
}

void PrinterSurface::SetTitle(const QString& title) {
  Printer.setDocName(title);
}

bool PrinterSurface::Failed() const {
  return Printer.printerState() == QPrinter::Error;
}

void PrinterSurface::Abandon() {
  Printer.abort();
}

QString PrinterSurface::DeviceName() const {
  return PrinterDisplayName(Printer);
}

PdfWriterSurface::PdfWriterSurface(QPdfWriter& writer, const QString& name)
    : QtPrintSurface(writer), Writer(writer), Name(name) {}

void PdfWriterSurface::SetTitle(const QString& title) {
  Writer.setTitle(title);
}
