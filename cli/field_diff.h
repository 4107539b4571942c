#pragma once

#include <span>
#include <string>
#include <vector>

#include "report/report_fields.h"

// A field whose value text differs between two files.
struct FieldDifference {
  const ReportField* From;  // in the reference
  const ReportField* To;    // in the file compared with it
};

// The fields of other whose value texts differ from those of reference, byte
// for byte, in the report's order. Both lists come from ReportFields with the
// same choice of materials, so their fields stand at the same places.
std::vector<FieldDifference> DifferingFields(std::span<const ReportField> reference,
                                             std::span<const ReportField> other);

// The difference as one line of text, without the line end, in UTF-8 with the
// value texts as the report shows them: "Spinner / Maximum Trim PWM: 880 -> 850".
std::string DifferenceLine(const FieldDifference& difference);
