#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_fields.h"

// A field whose value text differs between two files.
struct FieldDifference {
  std::size_t Index;        // of the field in both lists
  const ReportField* From;  // in the reference
  const ReportField* To;    // in the file compared with it
};

// The fields of other whose value texts differ from those of reference, byte
// for byte, in the report's order. Both lists come from ReportFields with the
// same choice of materials, so their fields stand at the same places.
std::vector<FieldDifference> DifferingFields(std::span<const ReportField> reference,
                                             std::span<const ReportField> other);

// The differences as lines show them, each led by prefix and ended by "\n":
// "Spinner / Maximum Trim PWM: 880 -> 850", in UTF-8 with the value texts as
// the report shows them, except the bytes it shows alike, as "\x01", and a
// backslash, as "\\" (DistinctDisplayTextUtf8). A line's start, up to and
// including " -> ", depends on the reference alone: lineStarts holds it for each of the reference's
// fields (DifferenceLineStarts).
std::vector<std::string> DifferenceLineStarts(std::span<const ReportField> reference);
void AppendDifferenceLines(std::string& out, std::string_view prefix,
                           const std::vector<std::string>& lineStarts,
                           std::span<const FieldDifference> differences);
