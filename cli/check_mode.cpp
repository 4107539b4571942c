#include <exception>
#include <string>
#include <vector>

#include "cli/input_file.h"
#include "cli/output_modes.h"
#include "cli/program_output.h"
#include "cli/report_check.h"
#include "report/display_text.h"

int WriteCheck(const CommandLine& command) {
  constexpr int Clean = 0;
  constexpr int Warnings = 1;
  constexpr int Trouble = 2;
  ChunkedOutput output;
  int status = Clean;
  for (const std::string& path : command.Files) {
    std::vector<std::string> findings;
    try {
      const CalibrationFile file = ReadInputFile(path);
      findings = CheckFindings(file, ReportFields(file.Record, true));
    } catch (const std::exception& error) {
      PrintError(error.what());
      status = Trouble;
      continue;
    }
    if (!findings.empty() && status == Clean)
      status = Warnings;
    const std::string name = NativeTextAsShown(path);
    for (const std::string& finding : findings)
      output.Pending.append(name).append(": ").append(finding).append("\n");
    if (!output.WriteFullChunk())
      break;
  }
  // A failed write is trouble, not a warning.
  return output.Close(status, Trouble);
}
