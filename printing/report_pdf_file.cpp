#include "printing/report_pdf_file.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>

#include <string_view>
#include <system_error>

#include "printing/print_error.h"
#include "printing/qt_print_surface.h"
#include "printing/report_job.h"
#include "printing/save_file.h"

void PrintReportPdf(const std::string& path, const QPageLayout& layout, int resolution, QFont& font,
                    const std::vector<std::u32string>& lines, const PageChoice& pages,
                    std::optional<QString> title, StreamWait* wait) {
  // Qt's PDF output writes its file without telling whether the writes
  // succeeded; into memory they cannot fail.
  QBuffer document;
  document.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&document);
    writer.setResolution(resolution);
    writer.setPageLayout(layout);
    PdfWriterSurface surface(writer, font, QFile::decodeName(path.c_str()), std::move(title));
    PrintReportJob(surface, lines, pages);
  }
  const QByteArray& bytes = document.data();
  if (const std::error_code error = SaveFile(
          path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), wait))
    throw PrintError(SaveFailureText(path, error));
}

QPageLayout PdfPrinterPaper(const QPageSize& size) {
  return QPageLayout(size, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Point);
}
