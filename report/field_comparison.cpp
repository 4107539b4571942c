#include "report/field_comparison.h"

#include <algorithm>
#include <stdexcept>

namespace {

bool SameField(const ReportField& a, const ReportField& b) {
  return a.Section == b.Section && a.Slot == b.Slot && a.PrintedLabel == b.PrintedLabel;
}

}  // namespace

std::vector<ComparedField> CompareFields(std::span<const ReportField> thisFields,
                                         std::span<const ReportField> otherFields) {
  if (thisFields.size() != otherFields.size())
    throw std::invalid_argument("the reports to compare have different fields");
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
