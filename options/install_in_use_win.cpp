#include <windows.h>

#include <shlwapi.h>

#include <array>
#include <cwchar>
#include <string>
#include <string_view>

#include "options/install_in_use.h"
#include "options/install_in_use_win.h"

namespace {

// The running program's full path, however long it is.
std::wstring ModulePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0)
      return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

// One spelling for every way of naming the same directory.
std::wstring CanonicalDirectory(std::wstring directory) {
  constexpr std::wstring_view longPathPrefix = L"\\\\?\\";
  if (directory.starts_with(longPathPrefix) && directory.size() >= 7 && directory[5] == L':')
    directory.erase(0, longPathPrefix.size());
  const DWORD longLength = ::GetLongPathNameW(directory.c_str(), nullptr, 0);
  if (longLength > 0) {
    std::wstring longName(longLength, L'\0');
    const DWORD written = ::GetLongPathNameW(directory.c_str(), longName.data(), longLength);
    if (written > 0 && written < longLength) {
      longName.resize(written);
      directory = std::move(longName);
    }
  }
  while (directory.size() > 3 && directory.back() == L'\\')
    directory.pop_back();
  if (!directory.empty())
    ::CharUpperBuffW(directory.data(), static_cast<DWORD>(directory.size()));
  return directory;
}

}  // namespace

std::wstring InstallMutexName(const std::wstring& directory) {
  std::wstring canonical = CanonicalDirectory(directory);
  DWORD hash = 0;
  // The system's own hash: the setup helper and the programs agree on it
  // whatever compiled them.
  ::HashData(reinterpret_cast<BYTE*>(canonical.data()),
             static_cast<DWORD>(canonical.size() * sizeof(wchar_t)), reinterpret_cast<BYTE*>(&hash),
             sizeof hash);
  std::array<wchar_t, 32> name{};
  std::swprintf(name.data(), name.size(), L"Global\\Trelvane-%08lX",
                static_cast<unsigned long>(hash));
  return name.data();
}

bool InstallInUse(const std::wstring& directory) {
  const HANDLE mutex = ::OpenMutexW(SYNCHRONIZE, FALSE, InstallMutexName(directory).c_str());
  if (mutex != nullptr) {
    ::CloseHandle(mutex);
    return true;
  }
  // A program run by another user holds a mutex that only that user opens.
  return ::GetLastError() == ERROR_ACCESS_DENIED;
}

void MarkInstallInUse() {
  std::wstring directory = ModulePath();
  const std::size_t separator = directory.find_last_of(L'\\');
  if (separator == std::wstring::npos)
    return;
  directory.resize(separator);
  // Only opened for waiting when another process of the install made it.
  // The handle is left open on purpose: Windows closes it as the process
  // ends, which is when the install stops being in use.
  ::CreateMutexExW(nullptr, InstallMutexName(directory).c_str(), 0, SYNCHRONIZE);
}
