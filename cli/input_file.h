#pragma once

#include <string>

#include "report/calibration_file.h"

// Reads a calibration file named on the command line, for any of the
// command's outputs. A name that the desktop program would not load (no
// regular file there, a wildcard in it, a time outside the report's 1980 to
// 2107) throws std::runtime_error with its "File <...> not found" message, a
// file that cannot be read FileReadError; the file is looked up only through
// its one open.
CalibrationFile ReadInputFile(const std::string& path);
