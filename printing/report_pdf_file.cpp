/*
 * A report becomes a PDF file through a chain: the report job paints on a SavedPdfSurface, its
 * QPdfWriter writes into a SaveSinkDevice, and that passes the bytes to the sink SaveFile
 * provides. Failures travel back two ways, as a PrintError thrown by the job or as an error code
 * from the save, and callers see both as PrintError.
 */
#include "printing/report_pdf_file.h"

#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>

#include <system_error>
#include <utility>

#include "printing/print_error.h"
#include "printing/qt_print_surface.h"
#include "printing/report_job.h"
#include "printing/save_file.h"
#include "printing/save_sink_device.h"

namespace {

// The PDF surface on a save's device. Qt's PDF output goes on writing after
// a write has failed, telling nothing: the job ends at the next page instead
// of making every page for nothing.
class SavedPdfSurface final : public PdfWriterSurface {
 public:
  SavedPdfSurface(QPdfWriter& writer, QFont& font, const QString& name,
                  std::optional<QString> documentTitle, const SaveSinkDevice& output)
      : PdfWriterSurface(writer, font, name, std::move(documentTitle)), Output(output) {}

  void NewPage() override {
    // The page change comes first, so that the check also sees a write failure it brings about.
    PdfWriterSurface::NewPage();
    if (Failed())
      throw PrintError(
          QStringLiteral("The print job on %1 failed").arg(DeviceName()).toStdString());
  }

 protected:
  bool Failed() const override { return Output.Failed(); }

 private:
  // Held by reference: the device must outlive the surface.
  const SaveSinkDevice& Output;
};

}  // namespace

void PrintReportPdf(const std::string& path, const QPageLayout& layout, int resolution, QFont& font,
                    const ReportLineSource& lines, const PageChoice& pages,
                    std::optional<QString> title, StreamWait* wait) {
  const QString name = QFile::decodeName(path.c_str());
  const std::error_code error = SaveFile(
      path,
      [&](SaveSink& sink) {
        // Declared outside the try so that it outlives the writer: whatever the writer still
        // writes while being destroyed arrives before Flush.
        SaveSinkDevice output(sink);
        try {
          QPdfWriter writer(&output);
          writer.setResolution(resolution);
          writer.setPageLayout(layout);
          // The title is moved out, so this producer may run only once per save.
          SavedPdfSurface surface(writer, font, name, std::move(title), output);
          PrintReportJobPageByPage(surface, lines, pages);
        } catch (const PrintError&) {
          // A job ended by a failed write fails with the write's reason.
          if (!output.Failed())
            throw;
        }
        return output.Flush();
      },
      wait);
  if (error)
    throw PrintError(SaveFailureText(path, error));
}

void PrintReportPdf(const std::string& path, const QPageLayout& layout, int resolution, QFont& font,
                    const std::vector<std::u32string>& lines, const PageChoice& pages,
                    std::optional<QString> title, StreamWait* wait) {
  PrintReportPdf(
      path, layout, resolution, font,
      [&lines](const auto& print) {
        for (const std::u32string& line : lines)
          print(line);
      },
      pages, std::move(title), wait);
}

QPageLayout PdfPrinterPaper(const QPageSize& size) {
  // At PdfPrinterResolution each margin is 10 / 72 * 1200, about 167 device units.
  return QPageLayout(size, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Point);
}
