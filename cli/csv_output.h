#pragma once

#include <span>
#include <string>

#include "report/calibration_file.h"
#include "report/report_fields.h"

// The command's CSV (RFC 4180, UTF-8, CR LF line ends): a header row, then one
// row per file with the value texts as the report shows them, so that no
// control character reaches a spreadsheet or a database's import. A text
// from the file or a file name that begins like a spreadsheet formula (=, +,
// -, @) gets an apostrophe in front, so that no spreadsheet runs it.

// "file,modified," then a column per field, "Section/Label" or
// "Section N/Label" in a material entry.
std::string CsvHeader(std::span<const ReportField> fields);

// The row of one file; modified as in the JSON.
std::string CsvRow(const std::string& path, const CalibrationFile& file,
                   std::span<const ReportField> fields);
