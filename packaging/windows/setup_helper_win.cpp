// trelvane-setup-helper: what the installer and uninstaller ask of Windows
// that their script cannot say safely. Never installed: they unpack it into
// their temporary directory.
//
//   trelvane-setup-helper in-use DIRECTORY
//       0 when no program of the install in DIRECTORY runs, 1 when one does
//   trelvane-setup-helper add-path machine|user DIRECTORY
//       adds DIRECTORY to the machine's or the user's PATH: 0 when added, 1
//       when an entry already names it (then nothing was written)
//   trelvane-setup-helper remove-path machine|user DIRECTORY
//       removes the entry that add-path added: 0
//
// Any failure is status 2, and nothing was changed. A PATH is read and
// written whole through the registry, however long it is, and keeps its
// value type.

#include <windows.h>

#include <shellapi.h>

#include <optional>
#include <string>
#include <string_view>

#include "options/install_in_use_win.h"
#include "packaging/windows/path_list_win.h"

namespace {

constexpr int Done = 0;
constexpr int Unchanged = 1;
constexpr int Failed = 2;

// An open registry key, closed with the owner.
class RegistryKey {
 public:
  RegistryKey(HKEY root, const wchar_t* path) {
    if (::RegOpenKeyExW(root, path, 0, KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_WOW64_64KEY, &Key) !=
        ERROR_SUCCESS)
      Key = nullptr;
  }
  ~RegistryKey() {
    if (Key != nullptr)
      ::RegCloseKey(Key);
  }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  HKEY Get() const { return Key; }

 private:
  HKEY Key = nullptr;
};

struct PathValue {
  std::wstring Text;
  DWORD Type = REG_EXPAND_SZ;
};

// The PATH value of the key; empty when it has none, nothing when it cannot
// be read or is not text.
std::optional<PathValue> ReadPath(HKEY key) {
  PathValue value;
  for (;;) {
    DWORD size = 0;
    LSTATUS status = ::RegQueryValueExW(key, L"Path", nullptr, &value.Type, nullptr, &size);
    if (status == ERROR_FILE_NOT_FOUND)
      return PathValue{};
    if (status != ERROR_SUCCESS || (value.Type != REG_SZ && value.Type != REG_EXPAND_SZ))
      return std::nullopt;
    value.Text.assign(size / sizeof(wchar_t) + 1, L'\0');
    DWORD read = size;
    status = ::RegQueryValueExW(key, L"Path", nullptr, &value.Type,
                                reinterpret_cast<BYTE*>(value.Text.data()), &read);
    // Grown since it was measured: measure again.
    if (status == ERROR_MORE_DATA)
      continue;
    if (status != ERROR_SUCCESS || (value.Type != REG_SZ && value.Type != REG_EXPAND_SZ))
      return std::nullopt;
    value.Text.resize(read / sizeof(wchar_t));
    while (!value.Text.empty() && value.Text.back() == L'\0')
      value.Text.pop_back();
    return value;
  }
}

bool WritePath(HKEY key, const PathValue& value) {
  return ::RegSetValueExW(
             key, L"Path", 0, value.Type, reinterpret_cast<const BYTE*>(value.Text.c_str()),
             static_cast<DWORD>((value.Text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

// Running programs, Explorer among them, read the environment again.
void AnnounceEnvironmentChange() {
  ::SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
                        reinterpret_cast<LPARAM>(L"Environment"), SMTO_ABORTIFHUNG, 5000, nullptr);
}

int ChangePath(std::wstring_view scope, std::wstring_view directory, bool add) {
  HKEY root = nullptr;
  const wchar_t* path = nullptr;
  if (scope == L"machine") {
    root = HKEY_LOCAL_MACHINE;
    path = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
  } else if (scope == L"user") {
    root = HKEY_CURRENT_USER;
    path = L"Environment";
  } else {
    return Failed;
  }
  const RegistryKey key(root, path);
  if (key.Get() == nullptr)
    return Failed;
  std::optional<PathValue> value = ReadPath(key.Get());
  if (!value)
    return Failed;
  const std::wstring changed =
      add ? PathListWith(value->Text, directory) : PathListWithout(value->Text, directory);
  if (changed == value->Text)
    return add ? Unchanged : Done;
  value->Text = changed;
  if (!WritePath(key.Get(), *value))
    return Failed;
  AnnounceEnvironmentChange();
  return Done;
}

}  // namespace

// A program without a console, so that no console window flashes up over the
// installer while it runs.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int argc = 0;
  LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
  if (argv == nullptr)
    return Failed;
  int status = Failed;
  const std::wstring_view command = argc > 1 ? argv[1] : L"";
  if (command == L"in-use" && argc == 3)
    status = InstallInUse(argv[2]) ? 1 : 0;
  else if ((command == L"add-path" || command == L"remove-path") && argc == 4 &&
           argv[3][0] != L'\0')
    status = ChangePath(argv[2], argv[3], command == L"add-path");
  ::LocalFree(argv);
  return status;
}
