/*
 * Formats a local time and its UTC offset as one fixed-layout text.
 */
#include "cli/iso_time_text.h"

#include <cstdio>
#include <cstdlib>

std::string IsoTimeText(const LocalDateTime& time) {
  // The sign is written separately, so -30 minutes gives "-00:30" although 30 / 60 is 0.
  const int offset = std::abs(time.UtcOffsetMinutes);
  char text[40];
  const int length =
      std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", time.Year,
                    time.Month, time.Day, time.Hour, time.Minute, time.Second,
                    time.UtcOffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
  return std::string(text, static_cast<std::size_t>(length));
}
