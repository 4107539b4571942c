#pragma once

#include <QFont>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "printing/page_choice.h"
#include "printing/report_job.h"
#include "printing/save_file.h"

#include <QPageLayout>
#include <QPageSize>

// Prints the chosen pages of the lines into the PDF file at path (the name's
// bytes) as PrintReportJob prints them on a printer with that page layout and
// resolution, in the font. The document is titled as the job is, or with the
// title given. SaveFile writes the document as it is made, with every write
// checked: the file is written whole or not at all; a stream's reader is
// waited for with wait. When every page is printed, the pages go out as they
// are laid out and the lines are asked for as they are printed. Throws
// PrintError naming the file when it cannot be written, or when
// PrintReportJob fails.
void PrintReportPdf(const std::string& path, const QPageLayout& layout, int resolution, QFont& font,
                    const ReportLineSource& lines, const PageChoice& pages = {},
                    std::optional<QString> title = std::nullopt, StreamWait* wait = nullptr);
void PrintReportPdf(const std::string& path, const QPageLayout& layout, int resolution, QFont& font,
                    const std::vector<std::u32string>& lines, const PageChoice& pages = {},
                    std::optional<QString> title = std::nullopt, StreamWait* wait = nullptr);

// The paper of Qt's own PDF printer (QPrinter::HighResolution) for the page
// size: portrait, with margins of 10 points, at PdfPrinterResolution.
QPageLayout PdfPrinterPaper(const QPageSize& size);
inline constexpr int PdfPrinterResolution = 1200;
