#include "cli/input_file.h"

#include <stdexcept>

#include "report/file_info.h"

CalibrationFile ReadInputFile(const std::string& path) {
  const auto notFound = [&path] { return std::runtime_error(FileNotFoundText(path)); };
  if (path.find_first_of("*?") != std::string::npos)
    throw notFound();
  try {
    CalibrationFile file = ReadCalibrationFile(path);
    // Line 1 of the report shows the time in the MS-DOS form.
    if (!ToDosDateTime(file.Modified))
      throw notFound();
    return file;
  } catch (const DateEncodeError&) {
    throw notFound();
  }
}
