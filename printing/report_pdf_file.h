#pragma once

#include <QFont>
#include <QStringList>

#include <string>

#include "printing/page_choice.h"

class QPageLayout;

// Prints the chosen pages of the lines into the PDF file at path (the name's
// bytes) as PrintReportJob prints them on a printer with that page layout and
// resolution. The whole document is made in memory first and then saved by
// SaveFile, with every write checked: the file is written whole or not at
// all. Throws PrintError naming the file when it cannot be written, or when
// PrintReportJob fails.
void PrintReportPdf(const std::string& path, const QPageLayout& layout, int resolution, QFont& font,
                    const QStringList& lines, const PageChoice& pages = {});
