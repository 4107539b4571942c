#pragma once

#include <span>
#include <string>
#include <vector>

#include "report/calibration_file.h"
#include "report/report_fields.h"

// What makes a file's report untrustworthy, one finding per text, in the
// order of the file's size and then the report's fields: a size other than
// the record's 2048 bytes, a table byte without an entry, control bytes
// inside a text (which the report shows all alike, as the placeholder).
// fields: the file's fields with the materials.
std::vector<std::string> CheckFindings(const CalibrationFile& file,
                                       std::span<const ReportField> fields);
