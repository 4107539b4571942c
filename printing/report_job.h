#pragma once

#include <QStringList>

#include "printing/page_choice.h"
#include "printing/printer_object.h"

class QtPrintSurface;

// The job title under which the print spooler lists the report.
inline constexpr char16_t ReportJobTitle[] = u"Dezezuvo Trelvane";

// Prints the lines, each followed by a carriage return and a line feed, as
// one job on the surface: in the font, its face chosen from the surface's
// font list, fixed pitch and no style, and with a black pen. The font keeps
// these settings for the next job. Of the laid-out pages, the chosen ones
// are printed. Throws PrintError when the job fails or no chosen page was
// laid out; a job that has begun is then abandoned.
void PrintReportJob(QtPrintSurface& surface, QFont& font, const QStringList& lines,
                    const PageChoice& pages = {});

// The same on the printer object's printer queue, with the pages chosen in
// its print dialog. Throws PrintError also when there is no such printer or
// the spooler does not take the job.
void PrintReportJob(PrinterObject printer, const QStringList& lines);
