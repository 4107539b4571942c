// trelvane-report: the calibration report on standard output, for batch use.

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/output_modes.h"
#include "cli/program_output.h"
#include "cli/standard_streams.h"
#include "options/program_arguments.h"
#include "report/version_text.h"

int main(int argc, char** argv) {
  SetUpStandardStreams();
  CommandLine command;
  try {
    command = ParseCommandLine(ProgramArguments(argc, argv));
  } catch (const std::invalid_argument& error) {
    PrintError(error.what());
    std::fprintf(stderr, "Try '%s --help' for more information.\n", ProgramName);
    return 2;
  }
  if (command.Help)
    return WriteMessage(UsageText());
  if (command.Version)
    return WriteMessage(VersionText(ProgramName, TRELVANE_VERSION));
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
  return 2;
}
