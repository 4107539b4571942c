/*
 * Turns a file's last-modified time into the report's date text and checks names before they are
 * reported on. Both forms of FileTimeText go through an optional DosDateTime, so a missing file
 * and a year out of range end in the same exception. The platform parts look up the file and the
 * locale; the POSIX one calls back here for the year check and for the separators.
 */
#include "report/file_info.h"

#include <cstddef>

namespace {

// The last two decimal digits of value, 0 or more, at text[at] and after.
void PutTwoDigits(std::string& text, std::size_t at, int value) {
  text[at] = static_cast<char>('0' + value / 10 % 10);
  text[at + 1] = static_cast<char>('0' + value % 10);
}

// "MM/DD/YY hh:mm:ss" with the locale's separators, written in place.
std::string DosDateTimeText(const std::optional<DosDateTime>& time) {
  if (!time)
    throw DateEncodeError();
  const LocaleSeparators separators = CurrentLocaleSeparators();
  // 17 characters: five two-digit pairs and the year's two digits make 12 with the gaps at 2, 5,
  // 8, 11 and 14; position 8 stays the space set here.
  std::string text(17, ' ');
  PutTwoDigits(text, 0, time->Month);
  text[2] = separators.Date;
  PutTwoDigits(text, 3, time->Day);
  text[5] = separators.Date;
  PutTwoDigits(text, 6, time->Year % 100);
  PutTwoDigits(text, 9, time->Hour);
  text[11] = separators.Time;
  PutTwoDigits(text, 12, time->Minute);
  text[14] = separators.Time;
  PutTwoDigits(text, 15, time->Second);
  return text;
}

}  // namespace

std::optional<DosDateTime> ToDosDateTime(int year, int month, int day, int hour, int minute,
                                         int second) {
  if (year < 1980 || year > 2107)
    return std::nullopt;
  // The DOS form stores seconds in steps of two, so 59 becomes 58.
  return DosDateTime{year, month, day, hour, minute, second - second % 2};
}

std::optional<DosDateTime> ToDosDateTime(const LocalDateTime& time) {
  return ToDosDateTime(time.Year, time.Month, time.Day, time.Hour, time.Minute, time.Second);
}

std::string FileTimeText(const std::string& name) {
  return DosDateTimeText(LocalDosTimeOfFile(name));
}

std::string FileTimeText(const LocalDateTime& modified) {
  return DosDateTimeText(ToDosDateTime(modified));
}

bool IsPlainExistingFile(const std::string& name) {
  if (!LocalDosTimeOfFile(name))
    return false;
  // On Windows the lookup is a search that accepts wildcards, so "*.txt" could pass it by matching
  // some file.
  return name.find_first_of("*?") == std::string::npos;
}

std::string FileNotFoundText(const std::string& path) {
  return "File <" + path + "> not found";
}

char SeparatorOfPattern(std::string_view pattern, char fallback) {
  // Skip the first conversion (with its flags and modifiers), then take what
  // stands before the next one.
  std::size_t start = pattern.find('%');
  if (start == std::string_view::npos)
    return fallback;
  ++start;
  while (start < pattern.size() &&
         std::string_view("_-0^#EO").find(pattern[start]) != std::string_view::npos)
    ++start;
  if (start >= pattern.size())
    return fallback;
  const char conversion = pattern[start];
  // Composite conversions carry their own separators.
  if (conversion == 'D')
    return '/';
  if (conversion == 'F')
    return '-';
  if (conversion == 'T' || conversion == 'R')
    return ':';
  const std::size_t next = pattern.find('%', start + 1);
  // In "%d.%m.%Y" start is 1 and next is 3, so '.' is returned; in "%d. %m" next is 4, two
  // characters apart, and fallback is returned.
  if (next == std::string_view::npos || next != start + 2)
    return fallback;
  return pattern[start + 1];
}
