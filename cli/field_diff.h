#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/field_comparison.h"
#include "report/report_fields.h"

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
