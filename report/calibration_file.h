#pragma once

#include <cstdint>
#include <string>

#include "report/calibration_record.h"
#include "report/file_info.h"

// A calibration file as read: its record, and its size and last-modified time
// as the open file gives them, so that nothing asks the file system twice.
struct CalibrationFile {
  CalibrationRecord Record;
  std::uint64_t Size = 0;  // bytes, also those past the record's 2048
  LocalDateTime Modified;
};

// Opens the file once and reads its record as ReadCalibrationRecord does.
// A name that names no regular file (missing, a directory, a pipe, a device)
// is refused as FileTimeText refuses it, with DateEncodeError, and is never
// read; a file that is there but cannot be opened or read raises
// FileReadError. The time's MS-DOS range is the date text's concern, not this.
CalibrationFile ReadCalibrationFile(const std::string& path);
