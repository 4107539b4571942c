#pragma once

#include <string>

#include "report/file_info.h"

// The time in ISO 8601 with its offset from UTC, to the second:
// "2009-07-03T14:05:09+02:00".
std::string IsoTimeText(const LocalDateTime& time);
