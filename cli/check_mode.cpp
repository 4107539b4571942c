#include <exception>
#include <string>

#include "cli/input_file.h"
#include "cli/output_modes.h"
#include "cli/program_output.h"
#include "cli/report_check.h"
#include "report/display_text.h"

int WriteCheck(const CommandLine& command) {
  constexpr int Clean = 0;
  constexpr int Warnings = 1;
  constexpr int Trouble = 2;
  CheckedOutput output = OpenOutput();
  int status = Clean;
  std::string out;
  for (const std::string& path : command.Files) {
    out.clear();
    try {
      const CalibrationFile file = ReadInputFile(path);
      const std::string name = NativeTextAsShown(path);
      for (const std::string& finding : CheckFindings(file, ReportFields(file.Record, true)))
        out.append(name).append(": ").append(finding).append("\n");
    } catch (const std::exception& error) {
      PrintError(error.what());
      status = Trouble;
      continue;
    }
    if (!out.empty() && status == Clean)
      status = Warnings;
    if (!output.Write(out))
      break;
  }
  // A failed write is trouble, not a warning.
  return CloseOutput(output, status, Trouble);
}
