#pragma once

#include <string>

#include "report/calibration_record.h"

// The title of one file's report as a document (a PDF's title): the truck's
// name, or the file's name as line 1 shows it when the truck has none; one
// character per report byte, as shown.
std::u32string ReportTitle(const std::string& path, const CalibrationRecord& record);
