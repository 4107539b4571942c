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

// A field whose value text differs between two files.
struct FieldDifference {
  std::size_t Index;        // of the field in both lists
  const ReportField* From;  // in the reference
  const ReportField* To;    // in the file compared with it
};

// The fields of other whose value texts differ from those of reference, in
// the report's order. Both lists come from ReportFields with the same choice
// of materials, so their fields stand at the same places; throws
// std::invalid_argument for lists of different lengths.
std::vector<FieldDifference> DifferingFields(std::span<const ReportField> reference,
                                             std::span<const ReportField> other);
