#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/field_diff.h"
#include "report/calibration_file.h"
#include "report/report_fields.h"

// The command's JSON: one array with an element per file, each element an
// object on lines of its own, its list of fields one field per line. It is
// written as it goes, in the bytes of a compact nlohmann-json dump of the
// same values (json_string.h); texts from the file are decoded from
// Windows-1252 with their control characters kept.

// What goes before an element of the array (its start, or the separator
// from the element before), and what ends the array.
std::string_view JsonArrayBefore(bool firstElement);
std::string_view JsonArrayEnd(bool empty);

// A file's report appended to out: {"file", "modified", "size", "fields":
// [{"section", "slot" (in material entries only), "label", "value",
// "text"}...]}, the fields straight from the record.
void AppendReportJson(std::string& out, const std::string& path, const CalibrationFile& file,
                      bool withMaterials);

// How a file differs from the reference, appended to out: {"reference",
// "file", "fields": [{"section", "slot", "label", "from", "to"}...]}, from and
// to being the value texts.
void AppendDifferencesJson(std::string& out, const std::string& referencePath,
                           const std::string& path, std::span<const FieldDifference> differences);
