#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <optional>
#include <string>
#include <unordered_map>

#include "printing/print_surface.h"

class QPagedPaintDevice;
class QPdfWriter;

// A print job painted on a Qt paged device, in the device's units, with the
// metrics of the font as the device renders it. The page and font metrics
// hold before the job begins too. The font is the caller's: the printer's
// font keeps its face from one job to the next.
class QtPrintSurface : public PrintSurface {
 public:
  ~QtPrintSurface() override;

  void SetReportFont(const std::optional<std::u32string>& face) override;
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
  void AbortJob() override;

 protected:
  QtPrintSurface(QPagedPaintDevice& device, QFont& font);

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
  QFont& Font;
  QPainter Painter;
  std::optional<QFontMetrics> Metrics;  // of Font on the device, once asked for
  // A report repeats many runs, a fleet's reports most of theirs: each is
  // measured once.
  std::unordered_map<std::u32string, TextExtent> Extents;
};

// A job painted into a PDF document that the caller writes out.
class PdfWriterSurface : public QtPrintSurface {
 public:
  // name: the PDF file the document is for, for messages. The document is
  // titled as the job is, unless it is given a title of its own.
  PdfWriterSurface(QPdfWriter& writer, QFont& font, const QString& name,
                   std::optional<QString> documentTitle = std::nullopt);

 protected:
  void SetTitle(const QString& title) override;
  bool Failed() const override { return false; }
  void Abandon() override {}
  QString DeviceName() const override { return Name; }

 private:
  QPdfWriter& Writer;
  QString Name;
  std::optional<QString> DocumentTitle;
};

// The face names the system offers for printing.
std::vector<std::u32string> SystemFontNames();
