// Any bytes as a calibration file: the report always has its fixed shape.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "report/calibration_record.h"
#include "report/display_text.h"
#include "report/line_list.h"
#include "report/report_composition.h"
#include "report/report_fields.h"
#include "report/report_text.h"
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

    // The field list holds every value line after the first, in order.
    const std::vector<ReportField> fields = ReportFields(record, showMaterials);
    std::size_t next = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      if (!IsValueLine(shape[i]))
        continue;
      FUZZ_CHECK(next < fields.size(), "a value line without its field");
      FUZZ_CHECK(ReportLine(fields[next].PrintedLabel, fields[next].Text.View()) == lines[i],
                 "a field that is not its line");
      ++next;
    }
    FUZZ_CHECK(next == fields.size(), "a field without its line");

    // Written straight into one text, the lines are as composed, or as shown.
    std::string raw;
    std::string utf8;
    JoinedLineList rawLines(raw, JoinedLineList::Encoding::Raw);
    JoinedLineList utf8Lines(utf8, JoinedLineList::Encoding::Utf8);
    AddReportLines(record, "fuzz.cal", "07/03/09 14:05:08", showMaterials, rawLines);
    AddReportLines(record, "fuzz.cal", "07/03/09 14:05:08", showMaterials, utf8Lines);
    std::string expectedRaw;
    std::string expectedUtf8;
    for (const std::string& line : lines) {
      expectedRaw += line + "\n";
      expectedUtf8 += DisplayTextUtf8(line) + "\n";
    }
    FUZZ_CHECK(raw == expectedRaw, "the joined text is not the lines");
    FUZZ_CHECK(utf8 == expectedUtf8, "the joined UTF-8 text is not the lines as shown");

    // Laid out from the blank report, the text is the same.
    std::string laidOutRaw;
    std::string laidOutUtf8;
    AppendReportText(laidOutRaw, record, "fuzz.cal", "07/03/09 14:05:08", showMaterials,
                     JoinedLineList::Encoding::Raw);
    AppendReportText(laidOutUtf8, record, "fuzz.cal", "07/03/09 14:05:08", showMaterials,
                     JoinedLineList::Encoding::Utf8);
    FUZZ_CHECK(laidOutRaw == expectedRaw, "the laid-out text is not the lines");
    FUZZ_CHECK(laidOutUtf8 == expectedUtf8, "the laid-out UTF-8 text is not the lines as shown");
  }
  return 0;
}
