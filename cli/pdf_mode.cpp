#include <exception>
#include <string>

#include "cli/input_file.h"
#include "cli/output_modes.h"
#include "cli/pdf_output.h"
#include "cli/program_output.h"
#include "report/display_text.h"
#include "report/line_list.h"
#include "report/path_text.h"
#include "report/report_composition.h"
#include "report/report_title.h"

int WritePdf(const CommandLine& command) {
  // "-" is standard output, as for most commands that write a file.
  ReportPdfRequest request{command.PdfPath == "-" ? "/dev/stdout" : command.PdfPath,
                           command.PageSize,
                           command.Files,
                           U"Trelvane reports",
                           {}};
  // Every report is had before the PDF is begun: a fleet's PDF with a truck
  // missing could pass unnoticed.
  bool complete = true;
  for (const std::string& path : command.Files) {
    VectorLineList lines;
    try {
      const CalibrationFile file = ReadInputFile(path);
      AddReportLines(file.Record, ReportFileName(path), FileTimeText(file.Modified),
                     command.ShowMaterials, lines);
      if (command.Files.size() == 1)
        request.Title = ReportTitle(path, file.Record);
    } catch (const std::exception& error) {
      PrintError(error.what());
      complete = false;
      continue;
    }
    std::vector<std::u32string>& report = request.Reports.emplace_back();
    report.reserve(lines.Lines.size());
    for (const std::string& line : lines.Lines)
      report.push_back(DisplayText(line));
  }
  if (!complete)
    return 1;
  std::string error;
  if (!WriteReportPdf(request, error)) {
    PrintError(error);
    return 1;
  }
  return 0;
}
