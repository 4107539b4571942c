#include "cli/field_diff.h"

#include <stdexcept>

#include "cli/field_names.h"
#include "report/display_text.h"

std::vector<FieldDifference> DifferingFields(std::span<const ReportField> reference,
                                             std::span<const ReportField> other) {
  if (reference.size() != other.size())
    throw std::invalid_argument("the reports to compare have different fields");
  std::vector<FieldDifference> differences;
  for (std::size_t i = 0; i < reference.size(); ++i) {
    if (reference[i].Text.View() != other[i].Text.View())
      differences.push_back({&reference[i], &other[i]});
  }
  return differences;
}

std::string DifferenceLine(const FieldDifference& difference) {
  std::string line = SectionAndSlot(*difference.From);
  line.append(" / ").append(difference.From->Label()).append(": ");
  AppendDisplayTextUtf8(line, difference.From->Text.View());
  line.append(" -> ");
  AppendDisplayTextUtf8(line, difference.To->Text.View());
  return line;
}
