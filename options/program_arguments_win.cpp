#include <windows.h>

#include <shellapi.h>

#include "options/program_arguments.h"
#include "report/wide_text_win.h"

std::vector<std::string> ProgramArguments(int, char**) {
  // The C run-time's argv is in the code page, which cannot hold every name.
  std::vector<std::string> arguments;
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  for (int i = 1; wide != nullptr && i < count; ++i)
    arguments.push_back(Utf8Text(wide[i]));
  ::LocalFree(wide);
  return arguments;
}
