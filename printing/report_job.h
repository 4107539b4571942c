#pragma once

#include <QStringList>

#include "printing/printer_object.h"

// The job title under which the print spooler lists the report.
inline constexpr char16_t ReportJobTitle[] = u"Dezezuvo Trelvane";

// Prints the lines, each followed by a carriage return and a line feed, as
// one job on the printer object: its font face chosen from the font list,
// fixed pitch, no style, and a black pen. Throws PrintError when the printer
// cannot be used or the job fails; a job that has begun is then abandoned.
void PrintReportJob(PrinterObject printer, const QStringList& lines);
