/*
 * Reads a calibration file's head into a zero-filled buffer and finds material entries by number.
 */
#include "report/calibration_record.h"

#include <stdexcept>

#include "report/file_reading.h"

MaterialEntry CalibrationRecord::Materials(std::size_t n) const {
  if (n < 1 || n > MaterialCount)
    throw std::out_of_range("material entry out of range");
  // Entry 1 starts at 0x158, entry 10 at 0x158 + 9 * 32 = 0x278.
  return SubAt<MaterialEntry>(MaterialsOffset + MaterialEntry::Size * (n - 1));
}

CalibrationRecord ReadCalibrationRecord(const std::string& path) {
  std::array<std::uint8_t, CalibrationRecord::Size> bytes{};
  ReadFileHead(path, bytes.data(), bytes.size());
  return CalibrationRecord(bytes);
}
