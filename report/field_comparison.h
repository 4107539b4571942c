#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "report/report_fields.h"

// One field of the report as two calibration files give it.
struct ComparedField {
  ReportField This;
  ReportField Other;

  // The value texts differ, byte for byte, as the two reports print them.
  bool Differs() const { return This.Text.View() != Other.Text.View(); }
};

// The fields of two reports side by side. Both lists come from the one
// fixed layout, so they pair up field by field; throws std::invalid_argument
// for lists that do not.
std::vector<ComparedField> CompareFields(std::span<const ReportField> thisFields,
                                         std::span<const ReportField> otherFields);

std::size_t DifferenceCount(std::span<const ComparedField> fields);
