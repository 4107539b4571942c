// Trelvane: shows a spreader controller's calibration file as a report.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/font_warm_up.h"
#include "app/trelvane_application.h"
#include "app/trelvane_form.h"
#include "options/program_options.h"
#include "options/program_start.h"

namespace {

constexpr const char* ProgramName = "trelvane";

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
  if (const std::optional<int> status = ReadCommandLine(
          ProgramName, ParseProgramOptions, std::vector<std::string>(argv + 1, argv + argc),
          ProgramUsageText, options))
    return *status;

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
  form.show();
  if (options.File)
    form.OpenFile(FullPath(*options.File));
  return application.exec();
}
