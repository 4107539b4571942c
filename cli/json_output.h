#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/field_diff.h"
#include "report/calibration_file.h"
#include "report/report_fields.h"

// The command's JSON: one array with an element per file, each element an
// object on lines of its own, its list of fields one field per line. Every
// string is encoded by nlohmann-json; texts from the file are decoded from
// Windows-1252 with their control characters kept.

// What goes before an element of the array (its start, or the separator
// from the element before), and what ends the array.
std::string_view JsonArrayBefore(bool firstElement);
std::string_view JsonArrayEnd(bool empty);

// A file's report: {"file", "modified", "size", "fields": [{"section",
// "slot" (in material entries only), "label", "value", "text"}...]}.
std::string ReportJson(const std::string& path, const CalibrationFile& file,
                       std::span<const ReportField> fields);

// How a file differs from the reference: {"reference", "file", "fields":
// [{"section", "slot", "label", "from", "to"}...]}, from and to being the
// value texts.
std::string DifferencesJson(const std::string& referencePath, const std::string& path,
                            std::span<const FieldDifference> differences);
