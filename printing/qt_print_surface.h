#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <optional>

#include "printing/print_surface.h"

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

// A print job painted on a Qt paged device, in the device's units, with the
// metrics of the font as the device renders it. The page and font metrics
// hold before the job begins too.
class QtPrintSurface : public PrintSurface {
 public:
  ~QtPrintSurface() override;

  // The font and pen the job prints with; set before the job begins.
  void SetFont(const QFont& font) {
    Font = font;
    Metrics.reset();
  }
  void SetPen(const QPen& pen) { Pen = pen; }

  // Throws PrintError naming the device when the job cannot be started.
  void BeginJob(std::u32string_view title) override;
  std::int32_t PrintableWidth() override;
  std::int32_t PrintableHeight() override;
  TextExtent MeasureRun(std::u32string_view run) override;
  FontMetrics TextMetrics() override;
  void DrawRun(std::int32_t x, std::int32_t y, std::u32string_view run) override;
  void NewPage() override;
  // Throws PrintError when the device reports the job as failed.
  void EndJob() override;
  std::vector<std::u32string> FontNames() override;

  // Abandons a job that has begun, so that no half job is left behind.
  // Does nothing when no job has begun.
  void AbortJob();

 protected:
  explicit QtPrintSurface(QPagedPaintDevice& device);

  // Gives the document its title, before the job begins.
  virtual void SetTitle(const QString& title) = 0;
  // Whether the device has failed the job.
  virtual bool Failed() const = 0;
  // Tells the device that the job is abandoned.
  virtual void Abandon() = 0;
  // What the user knows the device by, for messages.
  virtual QString DeviceName() const = 0;

 private:
  const QFontMetrics& DeviceMetrics();

  QPagedPaintDevice& Device;
  QFont Font;
  QPen Pen;
  QPainter Painter;
  std::optional<QFontMetrics> Metrics;  // of Font on the device, once asked for
};

// A job on a Qt printer: a printer queue, or Qt's own output to a file.
class PrinterSurface : public QtPrintSurface {
 public:
  explicit PrinterSurface(QPrinter& printer);
  ~PrinterSurface() override;

 protected:
  void SetTitle(const QString& title) override;
  bool Failed() const override;
  void Abandon() override;
  QString DeviceName() const override;

 private:
  QPrinter& Printer;
};

// A job painted into a PDF document that the caller writes out.
class PdfWriterSurface : public QtPrintSurface {
 public:
  // name: the PDF file the document is for, for messages.
  PdfWriterSurface(QPdfWriter& writer, const QString& name);

 protected:
  void SetTitle(const QString& title) override;
  bool Failed() const override { return false; }
  void Abandon() override {}
  QString DeviceName() const override { return Name; }

 private:
  QPdfWriter& Writer;
  QString Name;
};

// What the user knows the printer by: its queue name, or the file it writes.
QString PrinterDisplayName(const QPrinter& printer);

// The face names the system offers for printing.
std::vector<std::u32string> SystemFontNames();
