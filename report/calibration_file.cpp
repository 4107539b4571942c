#include "report/calibration_file.h"

#include "report/file_reading.h"

CalibrationFile ReadCalibrationFile(const std::string& path) {
  const InputFile input(path);
  if (!input.IsOpen()) {
    // Only on this road is the name looked up apart from the open file: to
    // tell a name without a file from a file that refuses to open.
    if (!LocalDosTimeOfFile(path))
      throw DateEncodeError();
    throw FileReadError(path, input.OpenError());
  }
  const FileFacts facts = input.Facts();
  if (!facts.Regular || !facts.Modified)
    throw DateEncodeError();
  std::array<std::uint8_t, CalibrationRecord::Size> bytes{};
  input.ReadHead(bytes.data(), bytes.size(), facts.Size);
  return CalibrationFile{CalibrationRecord(bytes), facts.Size, *facts.Modified};
}
