#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <optional>

#include "printing/print_surface.h"

class QPrinter;

// A print job on a Qt printer, in the printer's device units, with the
// metrics of the font as the printer renders it.
class QtPrintSurface : public PrintSurface {
 public:
  QtPrintSurface(QPrinter& printer, const QPen& pen);

  // The font the job prints in; set before the job begins.
  void SetFont(const QFont& font) { Font = font; }
  ~QtPrintSurface() override;

  // Throws PrintError naming the printer when the job cannot be started.
  void BeginJob(std::u32string_view title) override;
  std::int32_t PrintableWidth() override;
  std::int32_t PrintableHeight() override;
  TextExtent MeasureRun(std::u32string_view run) override;
  FontMetrics TextMetrics() override;
  void DrawRun(std::int32_t x, std::int32_t y, std::u32string_view run) override;
  void NewPage() override;
  // Throws PrintError when the printer reports the job as failed.
  void EndJob() override;
  std::vector<std::u32string> FontNames() override;

  // Abandons a job that has begun, so that no half job is left behind.
  void AbortJob();

 private:
  QPrinter& Printer;
  QFont Font;
  QPen Pen;
  QPainter Painter;
  std::optional<QFontMetrics> Metrics;  // while the job runs
};

// What the user knows the printer by: its queue name, or the file it writes.
QString PrinterDisplayName(const QPrinter& printer);

// The face names the system offers for printing.
std::vector<std::u32string> SystemFontNames();
