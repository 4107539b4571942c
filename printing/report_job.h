#pragma once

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
