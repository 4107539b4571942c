#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>
#include <time.h>

#include "report/file_info.h"

std::optional<DosDateTime> LocalDosTimeOfFile(const std::string& name) {
  // stat follows links; only a regular file counts, so that a FIFO, socket or
  // device never reaches the read, where opening it could block.
  struct stat status {};
  if (::stat(name.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
    return std::nullopt;
  const std::optional<LocalDateTime> local = LocalDateTimeOf(status.st_mtim.tv_sec);
  return local ? ToDosDateTime(*local) : std::nullopt;
}

std::optional<LocalDateTime> LocalDateTimeOf(std::int64_t unixSeconds) {
  struct tm local {};
  const auto seconds = static_cast<time_t>(unixSeconds);
  if (::localtime_r(&seconds, &local) == nullptr)
    return std::nullopt;
  return LocalDateTime{local.tm_year + 1900,
                       local.tm_mon + 1,
                       local.tm_mday,
                       local.tm_hour,
                       local.tm_min,
                       local.tm_sec,
                       static_cast<int>(local.tm_gmtoff / 60)};
}

LocaleSeparators CurrentLocaleSeparators() {
  // Only the time category is taken from the environment, and only through a
  // locale object of our own: the global locale, and so the decimal point, stay
  // as they are.
  static const LocaleSeparators separators = [] {
    LocaleSeparators result;
    locale_t timeLocale = ::newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    if (timeLocale == static_cast<locale_t>(nullptr))
      return result;
    result.Date = SeparatorOfPattern(::nl_langinfo_l(D_FMT, timeLocale), '/');
    result.Time = SeparatorOfPattern(::nl_langinfo_l(T_FMT, timeLocale), ':');
    ::freelocale(timeLocale);
    return result;
  }();
  return separators;
}
