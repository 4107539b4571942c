#pragma once

#include <string>

#include "report/calibration_record.h"
#include "report/line_list.h"

// The whole report of a record appended to text, each line followed by
// "\n", as composed or as shown in UTF-8: the same bytes as AddReportLines
// into a JoinedLineList of that encoding. Written for many files in a row:
// the lines' fixed parts are laid out once, and each report only fills in
// its values.
void AppendReportText(std::string& text, const CalibrationRecord& record,
                      const std::string& fileName, const std::string& dateText, bool showMaterials,
                      JoinedLineList::Encoding encoding);
