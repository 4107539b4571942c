// The module that writes a report as PDF for trelvane-report, with the same
// printer, font and page rules as the Print command.

#include <QGuiApplication>
#include <QPageSize>
#include <QPrinter>

#include <cstdio>
#include <exception>
#include <memory>

#include "printing/pdf_target_check.h"
#include "printing/report_pdf.h"
#include "printing/report_pdf_file.h"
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

}  // namespace

extern "C" __attribute__((visibility("default"))) bool TrelvaneWriteReportPdf(
    const ReportPdfRequest& request, std::string& error) {
  const std::unique_ptr<QGuiApplication> application = StartQt();
  try {
    CheckPdfTarget(request.OutputPath, request.CalibrationPath);
    // The paper as Qt's PDF printer lays it out: its page size, margins and
    // resolution.
    QPrinter paper(QPrinter::HighResolution);
    paper.setOutputFormat(QPrinter::PdfFormat);
    paper.setPageSize(request.PageSize == "Letter" ? QPageSize(QPageSize::Letter)
                                                   : QPageSize(QPageSize::A4));
    QFont font;
    QStringList lines;
    for (const std::u32string& line : request.Lines)
      lines.append(ToQString(line));
    PrintReportPdf(request.OutputPath, paper.pageLayout(), paper.resolution(), font, lines);
    return true;
  } catch (const std::exception& failure) {
    error = failure.what();
    return false;
  }
}

// The module's function has the type the command expects.
static_assert(std::is_same_v<decltype(TrelvaneWriteReportPdf), WriteReportPdfFunction>);
