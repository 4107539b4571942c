#include "win/dialogs_win.h"

#include <commdlg.h>

#include <string_view>
#include <vector>

#include "report/path_text.h"
#include "report/wide_text_win.h"

namespace {

// Long paths, and room for the dialog to write any name the user types.
constexpr DWORD NameRoom = 32768;

std::optional<std::string> ShowOpenDialog(HWND owner, const std::wstring& preset, bool& invalid) {
  std::vector<wchar_t> name(NameRoom, L'\0');
  preset.copy(name.data(), std::min<std::size_t>(preset.size(), NameRoom - 1));
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = NameRoom;
  // The platform's defaults: one file, the read-only box hidden, resizable;
  // neither the name nor its directory need exist, the caller checks the name.
  dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY;
  invalid = false;
  if (::GetOpenFileNameW(&dialog))
    return Utf8Text(name.data());
  invalid = ::CommDlgExtendedError() == FNERR_INVALIDFILENAME;
  return std::nullopt;
}

// The dialog opens in a directory only while the directory and "*.cal"
// together are shorter than MAX_PATH; given a longer one it opens in the
// working directory with its name box empty, and (as tried under Wine)
// neither the short (8.3) form of such a directory nor its "\\?\" form leads
// it there. So a longer directory is offered as the nearest directory above
// it that fits.
std::wstring OpenDialogPreset(std::wstring directory) {
  constexpr std::wstring_view Pattern = L"*.cal";
  while (directory.size() + Pattern.size() >= MAX_PATH) {
    // The directory ends in a separator; the one before it ends its parent.
    const std::size_t parentEnd = directory.find_last_of(L"\\/", directory.size() - 2);
    if (parentEnd == std::wstring::npos)
      return std::wstring(Pattern);
    directory.resize(parentEnd + 1);
  }
  return directory.append(Pattern);
}

}  // namespace

std::optional<std::string> ChooseFileToOpen(HWND owner, const std::string& directory) {
  bool invalid = false;
  std::optional<std::string> chosen =
      ShowOpenDialog(owner, OpenDialogPreset(WideText(directory)), invalid);
  // A remembered directory that the dialog refuses opens it at "*.cal" alone.
  if (!chosen && invalid)
    chosen = ShowOpenDialog(owner, L"*.cal", invalid);
  return chosen;
}

void ShowErrorMessage(HWND owner, const std::string& caption, const std::string& text) {
  ::MessageBoxW(owner, WideText(text).c_str(), WideText(caption).c_str(), MB_OK | MB_ICONERROR);
}

void ShowWarningMessage(HWND owner, const std::string& caption, const std::string& text) {
  ::MessageBoxW(owner, WideText(text).c_str(), WideText(caption).c_str(), MB_OK | MB_ICONWARNING);
}

std::string ProgramFilePath() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size())
      return Utf8Text(std::wstring_view(path.data(), length));
    path.resize(path.size() * 2);
  }
}

std::string ApplicationTitle() {
  std::string name = FileNameOfPath(ProgramFilePath());
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos)
    name.erase(dot);
  return name;
}
