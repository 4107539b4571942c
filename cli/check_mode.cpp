#include <exception>
#include <string>

#include "cli/input_file.h"
#include "cli/output_modes.h"
#include "cli/program_output.h"
#include "report/display_text.h"
#include "report/report_check.h"

int WriteCheck(const CommandLine& command) {
  constexpr int Clean = 0;
  constexpr int Warnings = 1;
  constexpr int Trouble = 2;
  ChunkedOutput output;
  int status = Clean;
  for (const std::string& path : command.Files) {
    // The findings go straight into the output; a file that fails adds none.
    const std::size_t before = output.Pending.size();
    bool found = false;
    try {
      const CalibrationFile file = ReadInputFile(path);
      found = AppendCheckFindings(output.Pending, NativeTextAsShown(path), file);
    } catch (const std::exception& error) {
      output.Pending.resize(before);
      PrintError(error.what());
      status = Trouble;
      continue;
    }
    if (found && status == Clean)
      status = Warnings;
    if (!output.WriteFullChunk())
      break;
  }
  // A failed write is trouble, not a warning.
  return output.Close(status, Trouble);
}
