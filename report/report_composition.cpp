#include "report/report_composition.h"

#include <optional>
#include <vector>

#include "report/calibration_file.h"
#include "report/file_info.h"
#include "report/path_text.h"

namespace {

void AddValueLine(const ReportField& field, LineList& lines) {
  lines.AppendValueLine(field.PrintedLabel, field.Text.View(),
                        field.IsFromFileText() ? FileText::Value : FileText::None);
}

// Writes the lines of fields as they come: a value line each, a separator
// and heading where a section begins, a separator after each material entry.
// Finish ends the last entry.
class FieldLineWriter : public FieldSink {
 public:
  explicit FieldLineWriter(LineList& lines) : Lines(lines) {}

  void Add(const ReportField& field) override {
    const bool newSection = !Any || field.Section != Section;
    if (Any && Slot && (newSection || field.Slot != Slot))
      Lines.AppendProgramLine(" ");
    if (newSection) {
      Lines.AppendProgramLine(" ");
      if (const std::string_view heading = SectionHeading(field.Section); !heading.empty()) {
        Lines.AppendProgramLine(heading);
        Lines.AppendProgramLine(" ");
      }
    }
    AddValueLine(field, Lines);
    Any = true;
    Section = field.Section;
    Slot = field.Slot;
  }

  void Finish() {
    if (Any && Slot)
      Lines.AppendProgramLine(" ");
  }

 private:
  LineList& Lines;
  // The field before: its section and material entry.
  bool Any = false;
  ReportSection Section = ReportSection::Truck;
  std::optional<int> Slot;
};

}  // namespace

void AddFileLine(const std::string& fileName, const std::string& dateText, LineList& lines) {
  // The label of every report's line 1 is composed in one buffer.
  thread_local std::string label;
  label.assign("File Name: ").append(fileName);
  // The date text takes the locale's separators, which may be any byte.
  lines.AppendValueLine(label, dateText, FileText::LabelAndValue);
}

std::string ReportLine(std::string_view label, std::string_view value) {
  // PadRight of the label followed by PadLeft of the value.
  std::string line;
  line.append(label).append(ValueLineSpaces(label, value), ' ').append(value);
  return line;
}

void AddFieldLines(std::span<const ReportField> fields, LineList& lines) {
  FieldLineWriter writer(lines);
  for (const ReportField& field : fields)
    writer.Add(field);
  writer.Finish();
}

void AddReportLines(const CalibrationRecord& record, const std::string& fileName,
                    const std::string& dateText, bool showMaterials, LineList& lines) {
  AddFileLine(fileName, dateText, lines);
  // Straight from the record: the lines need no list of the fields.
  FieldLineWriter writer(lines);
  VisitReportFields(record, showMaterials, writer);
  writer.Finish();
}

std::uint64_t ShowCalibrationFile(const std::string& path, bool showMaterials, LineList& lines) {
  // The file is opened once and its time taken from the open file. Time,
  // bytes and fields are all had before the first line is added, so that a
  // failure leaves the list as the caller gave it.
  const CalibrationFile file = ReadCalibrationFile(path);
  const std::string dateText = FileTimeText(file.Modified);
  const std::vector<ReportField> fields = ReportFields(file.Record, showMaterials);
  const LineListUpdate update(lines);
  AddFileLine(ReportFileName(path), dateText, lines);
  AddFieldLines(fields, lines);
  return file.Size;
}
