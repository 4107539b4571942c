// Trelvane for Windows: shows a spreader controller's calibration file as a
// report, and prints it.

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <string>
#include <vector>

#include "options/install_in_use.h"
#include "options/program_arguments.h"
#include "report/wide_text_win.h"
#include "win/message_loop_win.h"
#include "win/trelvane_form_win.h"

namespace {

// The name as the file dialog would give it: a full path.
std::string FullPath(const std::string& name) {
  const std::wstring wide = WideText(name);
  std::wstring full(::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr), L'\0');
  if (full.empty())
    return name;
  full.resize(
      ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr));
  return Utf8Text(full);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  MarkInstallInUse();
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES};
  ::InitCommonControlsEx(&controls);
  // The common dialogs and the accessibility service want the thread's COM.
  const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  // Read from the wide command line; wWinMain has no argv of its own.
  std::vector<std::string> files = ProgramArguments(0, nullptr);
  for (std::string& file : files)
    file = FullPath(file);
  TTrelvaneForm form;
  form.Show();
  // A file named on the command line, as a double-click on a calibration
  // file names it, is loaded as if chosen with Load.
  form.OpenFiles(files);
  const int status = RunMessageLoop();
  if (SUCCEEDED(com))
    ::CoUninitialize();
  return status;
}
