#include <windows.h>

#include "report/file_info.h"

std::optional<DosDateTime> LocalDosTimeOfFile(const std::string& name) {
  WIN32_FIND_DATAA entry{};
  const HANDLE search = ::FindFirstFileA(name.c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE)
    return std::nullopt;
  ::FindClose(search);
  if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return std::nullopt;

  FILETIME local{};
  if (!::FileTimeToLocalFileTime(&entry.ftLastWriteTime, &local))
    return std::nullopt;
  // FileTimeToDosDateTime is not trusted with the range: some implementations
  // wrap 2108 and later years around instead of failing.
  SYSTEMTIME broken{};
  if (!::FileTimeToSystemTime(&local, &broken))
    return std::nullopt;
  if (broken.wYear < 1980 || broken.wYear > 2107)
    return std::nullopt;
  WORD dosDate = 0;
  WORD dosTime = 0;
  if (!::FileTimeToDosDateTime(&local, &dosDate, &dosTime))
    return std::nullopt;
  return DosDateTime{1980 + (dosDate >> 9), (dosDate >> 5) & 0x0F, dosDate & 0x1F,
                     dosTime >> 11,         (dosTime >> 5) & 0x3F, (dosTime & 0x1F) * 2};
}

namespace {

char LocaleSeparator(LCTYPE item, char fallback) {
  // Room for one character and its terminator; a longer separator fails the
  // call and counts like one that cannot be read.
  char buffer[4] = {};
  const int length = ::GetLocaleInfoA(LOCALE_USER_DEFAULT, item, buffer, sizeof buffer);
  return length == 2 ? buffer[0] : fallback;
}

}  // namespace

LocaleSeparators CurrentLocaleSeparators() {
  // Read on every call, so that a change of the regional settings while the
  // program runs shows in the next report.
  return LocaleSeparators{LocaleSeparator(LOCALE_SDATE, '/'), LocaleSeparator(LOCALE_STIME, ':')};
}
