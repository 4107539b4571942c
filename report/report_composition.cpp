#include "report/report_composition.h"

#include <vector>

#include "report/calibration_file.h"
#include "report/file_info.h"
#include "report/path_text.h"

namespace {

void AddValueLine(const ReportField& field, LineList& lines) {
  lines.AppendValueLine(field.PrintedLabel, field.Text.View(),
                        field.IsFromFileText() ? FileText::Value : FileText::None);
}

// The value lines of fields alone, without separators or headings.
void AddValueLines(std::span<const ReportField> fields, LineList& lines) {
  for (const ReportField& field : fields)
    AddValueLine(field, lines);
}

// Line 1: the file's name and time.
void AddFileLine(const std::string& fileName, const std::string& dateText, LineList& lines) {
  // The date text takes the locale's separators, which may be any byte.
  lines.AppendValueLine("File Name: " + fileName, dateText, FileText::LabelAndValue);
}

}  // namespace

std::string ReportLine(std::string_view label, std::string_view value) {
  // PadRight of the label followed by PadLeft of the value.
  std::string line;
  line.append(label).append(ValueLineSpaces(label, value), ' ').append(value);
  return line;
}

void AddFieldLines(std::span<const ReportField> fields, LineList& lines) {
  const ReportField* previous = nullptr;
  for (const ReportField& field : fields) {
    const bool newSection = previous == nullptr || field.Section != previous->Section;
    if (previous != nullptr && previous->Slot && (newSection || field.Slot != previous->Slot))
      lines.AppendProgramLine(" ");
    if (newSection) {
      lines.AppendProgramLine(" ");
      if (const std::string_view heading = SectionHeading(field.Section); !heading.empty()) {
        lines.AppendProgramLine(heading);
        lines.AppendProgramLine(" ");
      }
    }
    AddValueLine(field, lines);
    previous = &field;
  }
  if (previous != nullptr && previous->Slot)
    lines.AppendProgramLine(" ");
}

void AddDeviceLines(const DeviceBlock& block, LineList& lines) {
  // A block's lines show no section: any one serves.
  std::vector<ReportField> fields;
  AppendDeviceFields(block, ReportSection::Auger, fields);
  AddValueLines(fields, lines);
}

void AddUnseatLines(const UnseatPair& pair, LineList& lines) {
  std::vector<ReportField> fields;
  AppendUnseatFields(pair, ReportSection::Auger, fields);
  AddValueLines(fields, lines);
}

void AddMaterialLines(const MaterialEntry& entry, MaterialMode mode, LineList& lines) {
  std::vector<ReportField> fields;
  AppendMaterialFields(entry, mode, 1, fields);
  AddValueLines(fields, lines);
}

void AddReportLines(const CalibrationRecord& record, const std::string& fileName,
                    const std::string& dateText, bool showMaterials, LineList& lines) {
  AddFileLine(fileName, dateText, lines);
  AddFieldLines(ReportFields(record, showMaterials), lines);
}

void ShowCalibrationFile(const std::string& path, bool showMaterials, LineList& lines) {
  // The file is opened once and its time taken from the open file. Time,
  // bytes and fields are all had before the first line is added, so that a
  // failure leaves the list as the caller gave it.
  const CalibrationFile file = ReadCalibrationFile(path);
  const std::string dateText = FileTimeText(file.Modified);
  const std::vector<ReportField> fields = ReportFields(file.Record, showMaterials);
  const LineListUpdate update(lines);
  AddFileLine(ReportFileName(path), dateText, lines);
  AddFieldLines(fields, lines);
}
