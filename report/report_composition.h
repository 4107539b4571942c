#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "report/calibration_record.h"
#include "report/line_list.h"
#include "report/report_fields.h"

// A value line: the label padded to 40 characters, the value to 30; neither cut.
std::string ReportLine(std::string_view label, std::string_view value);

// Builds the whole report of the file at path: 106 lines, or 335 with the
// material sections, and returns the file's size in bytes. Nothing is added
// when the file's time cannot be had (DateEncodeError) or the file cannot be
// read (FileReadError).
std::uint64_t ShowCalibrationFile(const std::string& path, bool showMaterials, LineList& lines);

// The report's lines for a record already read, with the file name and date
// text of line 1, appended without an update bracket of their own. The lines
// are written field by field as the record gives them, without a list of
// the fields: the same lines as AddFieldLines of ReportFields.
void AddReportLines(const CalibrationRecord& record, const std::string& fileName,
                    const std::string& dateText, bool showMaterials, LineList& lines);

// Line 1 of the report: the file's name and the date text of its time.
void AddFileLine(const std::string& fileName, const std::string& dateText, LineList& lines);

// The lines of fields as the report shows them: a value line each, a
// separator and heading where a section begins, a separator after each
// material entry.
void AddFieldLines(std::span<const ReportField> fields, LineList& lines);
