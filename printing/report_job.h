#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "printing/page_choice.h"

class PrintSurface;

// The job title under which the print spooler lists the report.
inline constexpr std::u32string_view ReportJobTitle = U"Dezezuvo Trelvane";

// Prints the lines, as shown (one character per report byte), each followed
// by a carriage return and a line feed, as one job on the surface: its face
// chosen from the surface's font list, fixed pitch and no style, with a black
// pen. Of the laid-out pages, the chosen ones are printed. Throws PrintError
// when the job fails or no chosen page was laid out; a job that has begun is
// then abandoned.
void PrintReportJob(PrintSurface& surface, const std::vector<std::u32string>& lines,
                    const PageChoice& pages = {});

// A job's lines handed over one at a time: calls print with each in turn.
using ReportLineSource = std::function<void(const std::function<void(std::u32string_view)>& print)>;

// Prints as PrintReportJob does, on a surface where an abandoned job leaves
// nothing behind, such as a file written whole or not at all. When every
// page is printed once, in order, each goes to the surface as it is laid
// out, so that neither the lines nor the pages are all held at once.
void PrintReportJobPageByPage(PrintSurface& surface, const ReportLineSource& lines,
                              const PageChoice& pages = {});
