/*
 * Joins a field's section name and, when it has one, its slot number.
 */
#include "report/field_names.h"

std::string SectionAndSlot(const ReportField& field) {
  std::string name(SectionName(field.Section));
  if (field.Slot)
    name.append(" ").append(std::to_string(*field.Slot));
  return name;
}
