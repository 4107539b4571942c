// The module that writes reports as PDF for trelvane-report, with the same
// paper, font and page rules as the Print command's PDF output. It needs Qt's
// fonts and PDF writer only: no widgets and no print support.

#include <QGuiApplication>

#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "printing/pdf_target_check.h"
#include "printing/report_job.h"
#include "printing/report_pdf.h"
#include "printing/report_pdf_file.h"
#include "qtsupport/u32_text.h"

namespace {

// Qt's notes about its environment are no business of the command's user.
void DropNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "trelvane-report: %s\n", qPrintable(message));
}

// Qt's PDF writer takes two buffers of 16 MiB for each page it compresses,
// of which it touches a few KiB. By default each is mapped from the system
// and given back with every page, and the kernel clears the pages touched
// each time: a third of the time of a long PDF. Kept in the heap instead,
// freed memory is used again.
void KeepPageBuffers() {
  constexpr int KeptBytes = 64 * 1024 * 1024;
  ::mallopt(M_MMAP_THRESHOLD, KeptBytes);
  ::mallopt(M_TRIM_THRESHOLD, KeptBytes);
}

std::unique_ptr<QGuiApplication> StartQt() {
  // Fonts need an application object; no display is needed or wanted.
  qInstallMessageHandler(DropNotes);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "trelvane-report";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

// The reports' lines as one job. A form feed before each report after the
// first starts it on a new page, where it lies as it would alone.
ReportLineSource JobLines(const ReportPdfRequest& request) {
  return [&request](const std::function<void(std::u32string_view)>& print) {
    bool linesBefore = false;
    for (std::size_t report = 0; report < request.ReportCount; ++report) {
      std::vector<std::u32string> lines = request.ReportLines(report);
      if (linesBefore && !lines.empty())
        lines.front().insert(lines.front().begin(), U'\f');
      for (const std::u32string& line : lines)
        print(line);
      linesBefore = linesBefore || !lines.empty();
    }
  };
}

void PrintPdf(const ReportPdfRequest& request) {
  // The paper as Qt's PDF printer lays it out.
  const QPageLayout paper =
      PdfPrinterPaper(QPageSize(request.PageSize == "Letter" ? QPageSize::Letter : QPageSize::A4));
  QFont font;
  PrintReportPdf(request.OutputPath, paper, PdfPrinterResolution, font, JobLines(request), {},
                 ToQString(request.Title));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool TrelvaneWriteReportPdf(
    const ReportPdfRequest& request, std::string& error) {
  // Past the file size limit (ulimit -f) a write fails with "File too large",
  // and the temporary file goes, rather than the signal ending the command
  // and leaving it: the PDF's own writes and the font caches Qt may write.
  std::signal(SIGXFSZ, SIG_IGN);
  KeepPageBuffers();
  const std::unique_ptr<QGuiApplication> application = StartQt();
  try {
    CheckPdfTarget(request.OutputPath, request.CalibrationPaths);
    PrintPdf(request);
    return true;
  } catch (const std::exception& failure) {
    error = failure.what();
    return false;
  }
}

// The module's function has the type the command expects.
static_assert(std::is_same_v<decltype(TrelvaneWriteReportPdf), WriteReportPdfFunction>);
