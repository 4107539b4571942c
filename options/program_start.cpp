/*
 * Writes the program's command-line answers and gives back the exit status for each: 0 for a
 * message written, 1 for a failed write, 2 for a usage error. Errors all pass through
 * PrintProgramError, which converts the message for display first.
 */
#include "options/program_start.h"

#include <cstdio>

#include "options/checked_output.h"
#include "options/program_version.h"
#include "options/version_text.h"
#include "report/display_text.h"

void PrintProgramError(std::string_view programName, const std::string& message) {
  // A string_view need not end in a null character, so its length is passed as the precision.
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(programName.size()), programName.data(),
               NativeTextAsShown(message).c_str());
}

int WriteProgramMessage(std::string_view programName, std::string_view message) {
  CheckedOutput output(stdout);
  output.Write(message);
  // The result is taken from Close, since buffered output may fail only when it is flushed.
  if (output.Close())
    return 0;
  PrintProgramError(programName, "write error: " + output.Error());
  return 1;
}

int WriteVersion(std::string_view programName) {
  return WriteProgramMessage(programName, VersionText(programName, TRELVANE_VERSION));
}

int UsageError(std::string_view programName, const std::string& message) {
  PrintProgramError(programName, message);
  std::fprintf(stderr, "Try '%.*s --help' for more information.\n",
               static_cast<int>(programName.size()), programName.data());
  return 2;
}
