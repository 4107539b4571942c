// trelvane-report: the calibration report on standard output, for batch use.

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "command_line.h"
#include "display_text.h"
#include "file_info.h"
#include "line_list.h"
#include "report_composition.h"

namespace {

constexpr const char* ProgramName = "trelvane-report";

void WriteReport(const std::vector<std::string>& lines, bool raw, std::string& out) {
  for (const std::string& line : lines) {
    out += raw ? line : DisplayTextUtf8(line);
    out += '\n';
  }
}

void PrintError(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", ProgramName, message.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine command;
  try {
    command = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& error) {
    PrintError(error.what());
    std::fprintf(stderr, "Try '%s --help' for more information.\n", ProgramName);
    return 2;
  }
  if (command.Help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  if (command.Version) {
    std::printf("%s %s\n", ProgramName, TRELVANE_VERSION);
    return 0;
  }

  static char outputBuffer[1 << 16];
  std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);

  int status = 0;
  bool firstReport = true;
  std::string out;
  for (const std::string& path : command.Files) {
    if (!IsPlainExistingFile(path)) {
      PrintError(FileNotFoundText(path));
      status = 1;
      continue;
    }
    VectorLineList report;
    try {
      ShowCalibrationFile(path, command.ShowMaterials, report);
    } catch (const std::exception& error) {
      PrintError(error.what());
      status = 1;
      continue;
    }
    out.clear();
    if (!firstReport)
      out += "\f\n";
    firstReport = false;
    WriteReport(report.Lines, command.Raw, out);
    std::fwrite(out.data(), 1, out.size(), stdout);
  }
  if (std::fflush(stdout) != 0) {
    PrintError("write error");
    return 1;
  }
  return status;
}
