#pragma once

#include <string>
#include <string_view>

#include "report/calibration_file.h"

// What makes a file's report untrustworthy, in the order of the file's size
// and then the report's fields with the materials: a size other than the
// record's 2048 bytes, a table byte without an entry, control bytes inside a
// text (which the report shows all alike, as the placeholder). Each finding
// is appended to out as a line of its own, "<name>: <finding>\n"; true when
// there was any.
bool AppendCheckFindings(std::string& out, std::string_view name, const CalibrationFile& file);
