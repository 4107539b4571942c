#include <windows.h>

#include "report/file_info.h"
#include "report/wide_text_win.h"

namespace {

// A UTC file time as local time, with the offset in force at that time,
// summer or winter time as it was then: the time zone's rules for that year
// (dynamic time zones), as POSIX's localtime gives it. FileTimeToLocalFileTime
// would apply the offset in force now.
std::optional<FILETIME> LocalFileTimeOf(const FILETIME& utc) {
  SYSTEMTIME utcTime{};
  if (!::FileTimeToSystemTime(&utc, &utcTime))
    return std::nullopt;
  // The rules of the year in UTC: no rule changes at the turn of a year.
  TIME_ZONE_INFORMATION zone{};
  const TIME_ZONE_INFORMATION* rules =
      ::GetTimeZoneInformationForYear(utcTime.wYear, nullptr, &zone) ? &zone : nullptr;
  SYSTEMTIME localTime{};
  FILETIME local{};
  if (!::SystemTimeToTzSpecificLocalTime(rules, &utcTime, &localTime) ||
      !::SystemTimeToFileTime(&localTime, &local))
    return std::nullopt;
  // SYSTEMTIME holds milliseconds only: the ticks below them are kept.
  const std::uint64_t utcTicks = (std::uint64_t{utc.dwHighDateTime} << 32) | utc.dwLowDateTime;
  const std::uint64_t localTicks =
      ((std::uint64_t{local.dwHighDateTime} << 32) | local.dwLowDateTime) + utcTicks % 10000;
  return FILETIME{static_cast<DWORD>(localTicks), static_cast<DWORD>(localTicks >> 32)};
}

}  // namespace

std::optional<DosDateTime> LocalDosTimeOfFile(const std::string& name) {
  WIN32_FIND_DATAW entry{};
  const HANDLE search = ::FindFirstFileW(WideText(name).c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE)
    return std::nullopt;
  ::FindClose(search);
  if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return std::nullopt;

  const std::optional<FILETIME> local = LocalFileTimeOf(entry.ftLastWriteTime);
  // FileTimeToDosDateTime is not trusted with the range: some implementations
  // wrap 2108 and later years around instead of failing.
  SYSTEMTIME broken{};
  if (!local || !::FileTimeToSystemTime(&*local, &broken))
    return std::nullopt;
  if (broken.wYear < 1980 || broken.wYear > 2107)
    return std::nullopt;
  WORD dosDate = 0;
  WORD dosTime = 0;
  if (!::FileTimeToDosDateTime(&*local, &dosDate, &dosTime))
    return std::nullopt;
  return DosDateTime{1980 + (dosDate >> 9), (dosDate >> 5) & 0x0F, dosDate & 0x1F,
                     dosTime >> 11,         (dosTime >> 5) & 0x3F, (dosTime & 0x1F) * 2};
}

std::optional<LocalDateTime> LocalDateTimeOf(std::int64_t unixSeconds) {
  // FILETIME counts 100-nanosecond steps since 1601-01-01 UTC, and less than 2^63 of them.
  constexpr std::int64_t SecondsFrom1601To1970 = 11644473600;
  constexpr std::int64_t TicksPerSecond = 10000000;
  if (unixSeconds < -SecondsFrom1601To1970 ||
      unixSeconds > INT64_MAX / TicksPerSecond - SecondsFrom1601To1970)
    return std::nullopt;
  const auto utcTicks =
      static_cast<std::uint64_t>((unixSeconds + SecondsFrom1601To1970) * TicksPerSecond);
  const FILETIME utc{static_cast<DWORD>(utcTicks), static_cast<DWORD>(utcTicks >> 32)};
  const std::optional<FILETIME> local = LocalFileTimeOf(utc);
  SYSTEMTIME broken{};
  if (!local || !::FileTimeToSystemTime(&*local, &broken))
    return std::nullopt;
  const std::uint64_t localTicks =
      (std::uint64_t{local->dwHighDateTime} << 32) | local->dwLowDateTime;
  const auto offsetMinutes =
      (static_cast<std::int64_t>(localTicks) - static_cast<std::int64_t>(utcTicks)) /
      (60 * TicksPerSecond);
  return LocalDateTime{broken.wYear,
                       broken.wMonth,
                       broken.wDay,
                       broken.wHour,
                       broken.wMinute,
                       broken.wSecond,
                       static_cast<int>(offsetMinutes)};
}

namespace {

char LocaleSeparator(LCTYPE item, char fallback) {
  // Room for one character and its terminator; a longer separator fails the
  // call and counts like one that cannot be read, as does one beyond ASCII,
  // which the report's 8-bit text cannot hold as one byte.
  wchar_t buffer[4] = {};
  const int length = ::GetLocaleInfoW(LOCALE_USER_DEFAULT, item, buffer, 4);
  return length == 2 && buffer[0] < 0x80 ? static_cast<char>(buffer[0]) : fallback;
}

}  // namespace

LocaleSeparators CurrentLocaleSeparators() {
  // Read on every call, so that a change of the regional settings while the
  // program runs shows in the next report.
  return LocaleSeparators{LocaleSeparator(LOCALE_SDATE, '/'), LocaleSeparator(LOCALE_STIME, ':')};
}
