// trelvane-report: the calibration report on standard output, for batch use.

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/pdf_output.h"
#include "cli/standard_streams.h"
#include "report/checked_output.h"
#include "report/display_text.h"
#include "report/file_info.h"
#include "report/line_list.h"
#include "report/report_composition.h"
#include "report/version_text.h"

namespace {

constexpr const char* ProgramName = "trelvane-report";

void PrintError(const std::string& message) {
  // Messages name files as given: no byte of a name may reach the terminal
  // as a control code or pass for another character.
  std::fprintf(stderr, "%s: %s\n", ProgramName, NativeTextAsShown(message).c_str());
}

// Appends the report of the file to lines; false when it cannot be had, and
// the reason is then on standard error. A failed report adds no line.
bool ComposeReport(const std::string& path, bool showMaterials, LineList& lines) {
  if (!IsPlainExistingFile(path)) {
    PrintError(FileNotFoundText(path));
    return false;
  }
  try {
    ShowCalibrationFile(path, showMaterials, lines);
  } catch (const std::exception& error) {
    PrintError(error.what());
    return false;
  }
  return true;
}

// Standard output closed, with every write checked up to the close: 1 with
// the reason on standard error when a byte of it was not written.
int CloseOutput(CheckedOutput& out, int status) {
  if (out.Close())
    return status;
  PrintError("write error: " + out.Error());
  return 1;
}

int WriteText(const CommandLine& command) {
  static char outputBuffer[1 << 16];
  std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);

  CheckedOutput output(stdout);
  int status = 0;
  bool firstReport = true;
  std::string out;
  for (const std::string& path : command.Files) {
    out.assign(firstReport ? "" : "\f\n");
    JoinedLineList lines(
        out, command.Raw ? JoinedLineList::Encoding::Raw : JoinedLineList::Encoding::Utf8);
    if (!ComposeReport(path, command.ShowMaterials, lines)) {
      status = 1;
      continue;
    }
    firstReport = false;
    // The rest would be lost as well.
    if (!output.Write(out))
      break;
  }
  return CloseOutput(output, status);
}

int WriteMessage(std::string_view message) {
  CheckedOutput output(stdout);
  output.Write(message);
  return CloseOutput(output, 0);
}

int WritePdf(const CommandLine& command) {
  VectorLineList lines;
  if (!ComposeReport(command.Files.front(), command.ShowMaterials, lines))
    return 1;
  ReportPdfRequest request{*command.PdfPath, command.PageSize, command.Files.front(), {}};
  for (const std::string& line : lines.Lines)
    request.Lines.push_back(DisplayText(line));
  std::string error;
  if (!WriteReportPdf(request, error)) {
    PrintError(error);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  SetUpStandardStreams();
  CommandLine command;
  try {
    command = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& error) {
    PrintError(error.what());
    std::fprintf(stderr, "Try '%s --help' for more information.\n", ProgramName);
    return 2;
  }
  if (command.Help)
    return WriteMessage(UsageText());
  if (command.Version)
    return WriteMessage(VersionText(ProgramName, TRELVANE_VERSION));
  return command.PdfPath ? WritePdf(command) : WriteText(command);
}
