// Any bytes as a calibration file: the report always has its fixed shape.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "report/calibration_record.h"
#include "report/line_list.h"
#include "report/report_composition.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

CalibrationRecord RecordOf(const std::uint8_t* data, std::size_t size) {
  std::array<std::uint8_t, CalibrationRecord::Size> bytes{};
  for (std::size_t i = 0; i < size && i < bytes.size(); ++i)
    bytes[i] = data[i];
  return CalibrationRecord(bytes);
}

std::vector<std::string> Compose(const CalibrationRecord& record, bool showMaterials) {
  VectorLineList lines;
  AddReportLines(record, "fuzz.cal", "07/03/09 14:05:08", showMaterials, lines);
  return lines.Lines;
}

bool IsValueLine(const std::string& zeroLine) {
  return zeroLine.size() >= 70;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const CalibrationRecord record = RecordOf(data, size);
  for (const bool showMaterials : {false, true}) {
    // The all-zero record's report gives the shape: the same labels,
    // headings and separators in the same order, whatever the values.
    const std::vector<std::string> shape = Compose(CalibrationRecord(), showMaterials);
    const std::vector<std::string> lines = Compose(record, showMaterials);
    FUZZ_CHECK(lines.size() == (showMaterials ? 335u : 106u), "wrong number of lines");
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (IsValueLine(shape[i])) {
        FUZZ_CHECK(lines[i].size() >= 70, "a value line shorter than 70 bytes");
        FUZZ_CHECK(lines[i].compare(0, 40, shape[i], 0, 40) == 0, "a label out of place");
      } else {
        FUZZ_CHECK(lines[i] == shape[i], "a heading or separator changed");
      }
    }
  }
  return 0;
}
