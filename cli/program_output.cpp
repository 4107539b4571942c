#include "cli/program_output.h"

#include <cstdio>

#include "report/display_text.h"

void PrintError(const std::string& message) {
  // Messages name files as given: no byte of a name may reach the terminal
  // as a control code or pass for another character.
  std::fprintf(stderr, "%s: %s\n", ProgramName, NativeTextAsShown(message).c_str());
}

CheckedOutput OpenOutput() {
  static char outputBuffer[1 << 16];
  std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
  return CheckedOutput(stdout);
}

int CloseOutput(CheckedOutput& output, int status, int failureStatus) {
  if (output.Close())
    return status;
  PrintError("write error: " + output.Error());
  return failureStatus;
}

int WriteMessage(std::string_view message) {
  CheckedOutput output(stdout);
  output.Write(message);
  return CloseOutput(output, 0);
}
