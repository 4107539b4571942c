/*
 * Writes the report of each file in turn to standard output as text, JSON or CSV. AppendReport
 * adds one file's part to the pending text, and WriteReports decides when that text is written. A
 * file that fails is left out and the run goes on, but the exit status becomes 1.
 */
#include <exception>
#include <string>

#include "cli/csv_output.h"
#include "cli/input_file.h"
#include "cli/json_output.h"
#include "cli/output_modes.h"
#include "cli/program_output.h"
#include "report/file_info.h"
#include "report/line_list.h"
#include "report/path_text.h"
#include "report/report_fields.h"
#include "report/report_text.h"

namespace {

// The report of one file appended to out, after what separates it from the
// report before.
void AppendReport(std::string& out, const CommandLine& command, const std::string& path,
                  const CalibrationFile& file, bool first) {
  switch (command.Format) {
    case OutputFormat::Text: {
      if (!first)
        out.append("\f\n");
      AppendReportText(
          out, file.Record, ReportFileName(path), FileTimeText(file.Modified),
          command.ShowMaterials,
          command.Raw ? JoinedLineList::Encoding::Raw : JoinedLineList::Encoding::Utf8);
      return;
    }
    case OutputFormat::Json:
      out.append(JsonArrayBefore(first));
      AppendReportJson(out, path, file, command.ShowMaterials);
      return;
    case OutputFormat::Csv:
      out.append(CsvRow(path, file, ReportFields(file.Record, command.ShowMaterials)));
      return;
  }
}

}  // namespace

int WriteReports(const CommandLine& command) {
  ChunkedOutput output;
  // The columns are the same for every file.
  if (command.Format == OutputFormat::Csv)
    output.Pending.append(CsvHeader(ReportFields(CalibrationRecord(), command.ShowMaterials)));
  int status = 0;
  bool first = true;
  for (const std::string& path : command.Files) {
    // A failed report adds nothing.
    const std::size_t before = output.Pending.size();
    try {
      AppendReport(output.Pending, command, path, ReadInputFile(path), first);
    } catch (const std::exception& error) {
      // Cuts off what a report had added before it failed, its separator included. The position
      // still holds because chunks are written only between reports.
      output.Pending.resize(before);
      PrintError(error.what());
      status = 1;
      continue;
    }
    // Set only after a success: if the first of three files fails, the second still opens the JSON
    // array.
    first = false;
    if (!output.WriteFullChunk())
      break;
  }
  // If no file succeeded, first is still true and the array is ended as an empty one.
  if (command.Format == OutputFormat::Json)
    output.Pending.append(JsonArrayEnd(first));
  return output.Close(status);
}
