#include "report/file_info.h"

namespace {

void AppendTwoDigits(std::string& text, int value) {
  text.push_back(static_cast<char>('0' + value / 10 % 10));
  text.push_back(static_cast<char>('0' + value % 10));
}

std::string DosDateTimeText(const std::optional<DosDateTime>& time) {
  if (!time)
    throw DateEncodeError();
  const LocaleSeparators separators = CurrentLocaleSeparators();

  std::string text;
  text.reserve(17);
  AppendTwoDigits(text, time->Month);
  text.push_back(separators.Date);
  AppendTwoDigits(text, time->Day);
  text.push_back(separators.Date);
  AppendTwoDigits(text, time->Year % 100);
  text.push_back(' ');
  AppendTwoDigits(text, time->Hour);
  text.push_back(separators.Time);
  AppendTwoDigits(text, time->Minute);
  text.push_back(separators.Time);
  AppendTwoDigits(text, time->Second);
  return text;
}

}  // namespace

std::optional<DosDateTime> ToDosDateTime(int year, int month, int day, int hour, int minute,
                                         int second) {
  if (year < 1980 || year > 2107)
    return std::nullopt;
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
  if (next == std::string_view::npos || next != start + 2)
    return fallback;
  return pattern[start + 1];
}
