#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "cli/input_file.h"
#include "cli/output_modes.h"
#include "cli/pdf_output.h"
#include "cli/program_output.h"
#include "report/display_text.h"
#include "report/file_info.h"
#include "report/line_list.h"
#include "report/path_text.h"
#include "report/report_composition.h"
#include "report/report_title.h"

namespace {

// What a report is composed of. Its lines are made when the PDF is ready to
// print them, so that a fleet's lines are never all held at once; making
// them costs little beside printing them.
struct ReportSource {
  CalibrationRecord Record;
  std::string FileName;
  std::string DateText;
};

std::vector<std::u32string> ReportLines(const ReportSource& source, bool showMaterials) {
  VectorLineList lines;
  AddReportLines(source.Record, source.FileName, source.DateText, showMaterials, lines);
  std::vector<std::u32string> shown;
  shown.reserve(lines.Lines.size());
  for (const std::string& line : lines.Lines)
    shown.push_back(DisplayText(line));
  return shown;
}

}  // namespace

int WritePdf(const CommandLine& command) {
  // "-" is standard output, as for most commands that write a file.
  ReportPdfRequest request{command.PdfPath == "-" ? "/dev/stdout" : command.PdfPath,
                           command.PageSize,
                           command.Files,
                           U"Trelvane reports",
                           0,
                           {}};
  // Every report is had, and its lines made once, before the PDF is begun:
  // a fleet's PDF with a truck missing could pass unnoticed.
  bool complete = true;
  std::vector<ReportSource> reports;
  reports.reserve(command.Files.size());
  for (const std::string& path : command.Files) {
    try {
      const CalibrationFile file = ReadInputFile(path);
      ReportSource report{file.Record, ReportFileName(path), FileTimeText(file.Modified)};
      ReportLines(report, command.ShowMaterials);
      reports.push_back(std::move(report));
      if (command.Files.size() == 1)
        request.Title = ReportTitle(path, file.Record);
    } catch (const std::exception& error) {
      PrintError(error.what());
      complete = false;
    }
  }
  if (!complete)
    return 1;
  request.ReportCount = reports.size();
  request.ReportLines = [&reports, &command](std::size_t report) {
    return ReportLines(reports[report], command.ShowMaterials);
  };
  std::string error;
  if (!WriteReportPdf(request, error)) {
    PrintError(error);
    return 1;
  }
  return 0;
}
