// Trelvane: shows a spreader controller's calibration file as a report.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/font_warm_up.h"
#include "app/program_options.h"
#include "app/trelvane_application.h"
#include "app/trelvane_form.h"
#include "options/checked_output.h"
#include "report/display_text.h"
#include "report/version_text.h"

namespace {

constexpr const char* ProgramName = "trelvane";

void PrintError(const std::string& message) {
  // Messages quote arguments as given: no byte of them may reach the
  // terminal as a control code.
  std::fprintf(stderr, "%s: %s\n", ProgramName, NativeTextAsShown(message).c_str());
}

// Writes the text to standard output, every write checked up to the close:
// 1 with the reason on standard error when a byte of it was not written.
int WriteMessage(std::string_view message) {
  CheckedOutput output(stdout);
  output.Write(message);
  if (output.Close())
    return 0;
  PrintError("write error: " + output.Error());
  return 1;
}

// The name as the file dialog would give it: a full path. Only its text is
// changed, so that the name's bytes and its links stay as given.
std::string FullPath(const std::string& name) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(name, error);
  return error ? name : full.lexically_normal().string();
}

}  // namespace

int main(int argc, char** argv) {
  ProgramOptions options;
  try {
    options = ParseProgramOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& error) {
    PrintError(error.what());
    std::fprintf(stderr, "Try '%s --help' for more information.\n", ProgramName);
    return 2;
  }
  if (options.Help)
    return WriteMessage(ProgramUsageText());
  if (options.Version)
    return WriteMessage(VersionText(ProgramName, TRELVANE_VERSION));

  // Qt sees its own options only: a file name can never be taken for one.
  std::vector<char*> qtArgv = {argv[0]};
  for (std::string& argument : options.QtArguments)
    qtArgv.push_back(argument.data());
  int qtArgc = static_cast<int>(qtArgv.size());
  qtArgv.push_back(nullptr);

  std::optional<FontWarmUp> fonts(std::in_place);
  TrelvaneApplication application(qtArgc, qtArgv.data());
  fonts.reset();
  TTrelvaneForm form;
  TrelvaneForm = &form;
  form.show();
  if (options.File)
    form.OpenFile(FullPath(*options.File));
  const int status = application.exec();
  TrelvaneForm = nullptr;
  return status;
}
