// The module that writes reports as PDF for trelvane-report, with the same
// printer, font and page rules as the Print command.

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>

#include <cstdio>
#include <exception>
#include <memory>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include "printing/pdf_target_check.h"
#include "printing/print_error.h"
#include "printing/qt_print_surface.h"
#include "printing/report_job.h"
#include "printing/report_pdf.h"
#include "printing/save_file.h"
#include "printing/u32_text.h"

namespace {

// Qt's notes about its environment are no business of the command's user.
void DropNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "trelvane-report: %s\n", qPrintable(message));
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

// A document titled after its reports rather than after the print job. A
// fleet's reports share most of their lines, and each distinct line is
// measured once.
class ReportsPdfSurface : public PdfWriterSurface {
 public:
  ReportsPdfSurface(QPdfWriter& writer, const QString& name, QString title)
      : PdfWriterSurface(writer, name), Title(std::move(title)) {}

  TextExtent MeasureRun(std::u32string_view run) override {
    const auto [place, added] = Extents.try_emplace(std::u32string(run));
    if (added)
      place->second = PdfWriterSurface::MeasureRun(run);
    return place->second;
  }

 protected:
  void SetTitle(const QString&) override { PdfWriterSurface::SetTitle(Title); }

 private:
  QString Title;
  std::unordered_map<std::u32string, TextExtent> Extents;
};

// The reports' lines as one job. A form feed before each report after the
// first starts it on a new page, where it lies as it would alone.
QStringList JobLines(const ReportPdfRequest& request) {
  QStringList lines;
  for (const std::vector<std::u32string>& report : request.Reports) {
    const qsizetype start = lines.size();
    for (const std::u32string& line : report)
      lines.append(ToQString(line));
    if (start > 0 && lines.size() > start)
      lines[start].prepend(QLatin1Char('\f'));
  }
  return lines;
}

// The PDF made in memory, where Qt's unchecked writes cannot fail, and then
// saved whole or not at all.
void PrintPdf(const ReportPdfRequest& request) {
  // The paper as Qt's PDF printer lays it out: its page size, margins and
  // resolution.
  QPrinter paper(QPrinter::HighResolution);
  paper.setOutputFormat(QPrinter::PdfFormat);
  paper.setPageSize(request.PageSize == "Letter" ? QPageSize(QPageSize::Letter)
                                                 : QPageSize(QPageSize::A4));
  QBuffer document;
  document.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&document);
    writer.setResolution(paper.resolution());
    writer.setPageLayout(paper.pageLayout());
    ReportsPdfSurface surface(writer, QFile::decodeName(request.OutputPath.c_str()),
                              ToQString(request.Title));
    QFont font;
    PrintReportJob(surface, font, JobLines(request));
  }
  const QByteArray& bytes = document.data();
  if (const std::error_code error =
          SaveFile(request.OutputPath,
                   std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
    throw PrintError("cannot write '" + request.OutputPath + "': " + error.message());
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool TrelvaneWriteReportPdf(
    const ReportPdfRequest& request, std::string& error) {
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
