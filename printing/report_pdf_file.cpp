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
                    const QStringList& lines, const PageChoice& pages) {
  // Qt's PDF output writes its file without telling whether the writes
  // succeeded; into memory they cannot fail.
  QBuffer document;
  document.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&document);
    writer.setResolution(resolution);
    writer.setPageLayout(layout);
    PdfWriterSurface surface(writer, QFile::decodeName(path.c_str()));
    PrintReportJob(surface, font, lines, pages);
  }
  const QByteArray& bytes = document.data();
  if (const std::error_code error = SaveFile(
          path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
    throw PrintError("cannot write '" + path + "': " + error.message());
}
