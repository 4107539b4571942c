/*
 * Pairs the fields of two reports by position and finds those whose value texts differ.
 * CompareFields copies both sides and checks that each pair is the same field; DifferingFields
 * checks the lengths alone and points into the caller's lists.
 */
#include "report/field_comparison.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Value and text are left out, as they may differ; two empty slots compare equal, so fields
// outside the material table match too.
bool SameField(const ReportField& a, const ReportField& b) {
  return a.Section == b.Section && a.Slot == b.Slot && a.PrintedLabel == b.PrintedLabel;
}

void CheckSameLength(std::size_t a, std::size_t b) {
  if (a != b)
    throw std::invalid_argument("the reports to compare have different fields");
}

}  // namespace

bool ValueTextsDiffer(const ReportField& a, const ReportField& b) {
  // Value texts are short: compared in place, quicker than by a call.
  const std::string_view x = a.Text.View();
  const std::string_view y = b.Text.View();
  // Equal sizes keep y[i] in range below.
  if (x.size() != y.size())
    return true;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (x[i] != y[i])
      return true;
  }
  return false;
}

std::vector<ComparedField> CompareFields(std::span<const ReportField> thisFields,
                                         std::span<const ReportField> otherFields) {
  // Must come before the loop, which indexes otherFields by the length of thisFields.
  CheckSameLength(thisFields.size(), otherFields.size());
  std::vector<ComparedField> compared;
  compared.reserve(thisFields.size());
  for (std::size_t i = 0; i < thisFields.size(); ++i) {
    if (!SameField(thisFields[i], otherFields[i]))
      throw std::invalid_argument("the reports to compare have different fields");
    compared.push_back({thisFields[i], otherFields[i]});
  }
  return compared;
}

std::size_t DifferenceCount(std::span<const ComparedField> fields) {
  return static_cast<std::size_t>(std::count_if(
      fields.begin(), fields.end(), [](const ComparedField& field) { return field.Differs(); }));
}

std::vector<FieldDifference> DifferingFields(std::span<const ReportField> reference,
                                             std::span<const ReportField> other) {
  CheckSameLength(reference.size(), other.size());
  std::vector<FieldDifference> differences;
  for (std::size_t i = 0; i < reference.size(); ++i) {
    // The pointers stay good only while the caller's lists live and are not reallocated.
    if (ValueTextsDiffer(reference[i], other[i]))
      differences.push_back({i, &reference[i], &other[i]});
  }
  return differences;
}
