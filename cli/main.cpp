// trelvane-report: the calibration report on standard output, for batch use.

#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "command_line.h"
#include "display_text.h"
#include "file_info.h"
#include "line_list.h"
#include "pdf_output.h"
#include "report_composition.h"
#include "standard_streams.h"

namespace {

constexpr const char* ProgramName = "trelvane-report";

void PrintError(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", ProgramName, message.c_str());
}

// The report of the file, or nothing when it cannot be had; the reason is
// then on standard error.
std::optional<std::vector<std::string>> ComposeReport(const std::string& path, bool showMaterials) {
  if (!IsPlainExistingFile(path)) {
    PrintError(FileNotFoundText(path));
    return std::nullopt;
  }
  VectorLineList report;
  try {
    ShowCalibrationFile(path, showMaterials, report);
  } catch (const std::exception& error) {
    PrintError(error.what());
    return std::nullopt;
  }
  return std::move(report.Lines);
}

void AppendReport(const std::vector<std::string>& lines, bool raw, std::string& out) {
  for (const std::string& line : lines) {
    out += raw ? line : DisplayTextUtf8(line);
    out += '\n';
  }
}

int WriteText(const CommandLine& command) {
  static char outputBuffer[1 << 16];
  std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);

  int status = 0;
  bool firstReport = true;
  std::string out;
  for (const std::string& path : command.Files) {
    const std::optional<std::vector<std::string>> lines = ComposeReport(path, command.ShowMaterials);
    if (!lines) {
      status = 1;
      continue;
    }
    out.clear();
    if (!firstReport) out += "\f\n";
    firstReport = false;
    AppendReport(*lines, command.Raw, out);
    std::fwrite(out.data(), 1, out.size(), stdout);
  }
  if (std::fflush(stdout) != 0) {
    PrintError("write error");
    return 1;
  }
  return status;
}

int WritePdf(const CommandLine& command) {
  const std::optional<std::vector<std::string>> lines =
      ComposeReport(command.Files.front(), command.ShowMaterials);
  if (!lines) return 1;
  ReportPdfRequest request{command.PdfPath, command.PageSize, {}};
  for (const std::string& line : *lines) request.Lines.push_back(DisplayText(line));
  std::string error;
  if (!WriteReportPdf(request, error)) {
    PrintError(error);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  UseBinaryStandardStreams();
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
  return command.PdfPath.empty() ? WriteText(command) : WritePdf(command);
}
