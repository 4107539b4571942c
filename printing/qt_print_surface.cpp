#include "printing/qt_print_surface.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPdfWriter>
#include <QPen>

#include "printing/print_error.h"
#include "qtsupport/u32_text.h"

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

namespace {

// Qt's font has no "default height": asking for no particular size prints at 10 points.
constexpr int DefaultPointSize = 10;

// The runs measured are kept up to this many, and then forgotten: a fleet's
// reports repeat their labels on every page, but hold values of their own
// that would make the store grow with the fleet.
constexpr std::size_t MaxKnownExtents = 4096;

}  // namespace

QtPrintSurface::QtPrintSurface(QPagedPaintDevice& device, QFont& font)
    : Device(device), Font(font) {}

QtPrintSurface::~QtPrintSurface() {
  if (Painter.isActive())
    Painter.end();
}

void QtPrintSurface::SetReportFont(const std::optional<std::u32string>& face) {
  if (face)
    Font.setFamily(ToQString(*face));
  Font.setFixedPitch(true);
  Font.setStyleHint(QFont::TypeWriter);
  Font.setBold(false);
  Font.setItalic(false);
  Font.setUnderline(false);
  Font.setStrikeOut(false);
  Font.setPointSize(DefaultPointSize);
  Metrics.reset();
  Extents.clear();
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
  Painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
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
  if (Extents.size() >= MaxKnownExtents)
    Extents.clear();
  const auto [known, added] = Extents.try_emplace(std::u32string(run));
  if (added) {
    // The whole run, as it will be drawn; a sum of character widths would drift.
    const QFontMetrics& metrics = DeviceMetrics();
    known->second = {metrics.horizontalAdvance(ToQString(run)), metrics.height()};
  }
  return known->second;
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

PdfWriterSurface::PdfWriterSurface(QPdfWriter& writer, QFont& font, const QString& name,
                                   std::optional<QString> documentTitle)
    : QtPrintSurface(writer, font),
      Writer(writer),
      Name(name),
      DocumentTitle(std::move(documentTitle)) {}

void PdfWriterSurface::SetTitle(const QString& title) {
  Writer.setTitle(DocumentTitle.value_or(title));
}
