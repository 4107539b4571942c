#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// A local date and time in the MS-DOS form: years 1980 to 2107, even seconds.
struct DosDateTime {
  int Year = 1980;
  int Month = 1;
  int Day = 1;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
};

// A file's last-modified time as local time, to the second, with the offset
// from UTC that made it local (minutes east of Greenwich).
struct LocalDateTime {
  int Year = 1970;
  int Month = 1;
  int Day = 1;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int UtcOffsetMinutes = 0;
};

// The date-time conversion error, raised when a file's time cannot be had.
class DateEncodeError : public std::runtime_error {
 public:
  DateEncodeError() : std::runtime_error("Invalid argument to date encode") {}
};

// The user's date and time separators, one character each.
struct LocaleSeparators {
  char Date = '/';
  char Time = ':';
};

// The file's last-modified time as "mm/dd/yy hh:mm:ss" with the locale's
// separators. Throws DateEncodeError when the name names no file, names a
// directory, or the time lies outside 1980 to 2107.
std::string FileTimeText(const std::string& name);

// The same text for a last-modified time already had; throws DateEncodeError
// when it lies outside 1980 to 2107.
std::string FileTimeText(const LocalDateTime& modified);

// True when the name names one existing file whose time converts to the
// MS-DOS form, and holds neither "*" nor "?".
bool IsPlainExistingFile(const std::string& name);

// The message for a name that IsPlainExistingFile refuses.
std::string FileNotFoundText(const std::string& path);

// Local time in the MS-DOS form from broken-down local time; nothing outside
// 1980 to 2107. An odd second is truncated to the even one below it.
std::optional<DosDateTime> ToDosDateTime(int year, int month, int day, int hour, int minute,
                                         int second);
std::optional<DosDateTime> ToDosDateTime(const LocalDateTime& time);

// The separator between the first two fields of a date or time pattern given
// in strftime notation ("%d.%m.%Y" gives '.'), or fallback when that is not a
// single character.
char SeparatorOfPattern(std::string_view pattern, char fallback);

// Platform parts.

// The last-modified time of the entry the name names, in local time and the
// MS-DOS form; nothing when there is no such file (or it is a directory, or
// not a regular file on POSIX) or its time does not convert.
std::optional<DosDateTime> LocalDosTimeOfFile(const std::string& name);

// A time in seconds since 1970-01-01 UTC as local time, the way this platform
// converts a file's time; nothing when it cannot be converted.
std::optional<LocalDateTime> LocalDateTimeOf(std::int64_t unixSeconds);

// The separators of the user's locale, read once per process.
LocaleSeparators CurrentLocaleSeparators();
