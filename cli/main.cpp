// trelvane-report: the calibration report on standard output, for batch use.

#include <optional>

#include "cli/command_line.h"
#include "cli/output_modes.h"
#include "cli/program_output.h"
#include "cli/standard_streams.h"
#include "options/install_in_use.h"
#include "options/program_arguments.h"
#include "options/program_start.h"

int main(int argc, char** argv) {
  MarkInstallInUse();
  SetUpStandardStreams();
  CommandLine command;
  // A status here ends the program before any mode runs; without one, the command has been read
  // and its Action picks the mode below.
  if (const std::optional<int> status = ReadCommandLine(
          ProgramName, ParseCommandLine, ProgramArguments(argc, argv), UsageText, command))
    return *status;
  switch (command.Action) {
    case Mode::Report:
      return WriteReports(command);
    case Mode::Diff:
      return WriteDifferences(command);
    case Mode::Check:
      return WriteCheck(command);
    case Mode::Pdf:
      return WritePdf(command);
  }
  // Reached only when Action holds a value outside the four modes, since each case returns.
  return 2;
}
