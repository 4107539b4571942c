#include "desktop/comparison_text.h"

#include <utility>

#include "report/display_text.h"
#include "report/path_text.h"

std::string ComparedFileName(const std::string& path) {
  return NativeTextAsShown(FileNameOfPath(path));
}

std::string ComparisonTitle(const std::string& thisPath, const std::string& otherPath,
                            std::size_t differences) {
  return "Compare: " + ComparedFileName(thisPath) + " \u2013 " + ComparedFileName(otherPath) +
         " (" + std::to_string(differences) + (differences == 1 ? " difference)" : " differences)");
}

ComparisonCells CellsOf(const ComparedField& field) {
  std::string thisValue = DisplayTextUtf8(field.This.Text.View());
  std::string otherValue = DisplayTextUtf8(field.Other.Text.View());
  // Values that differ only in bytes the report shows alike would look the same.
  if (field.Differs() && thisValue == otherValue) {
    thisValue = DistinctDisplayTextUtf8(field.This.Text.View());
    otherValue = DistinctDisplayTextUtf8(field.Other.Text.View());
  }
  return {std::string(SectionName(field.This.Section)),
          field.This.Slot ? std::to_string(*field.This.Slot) : std::string(),
          std::string(field.This.Label()), std::move(thisValue), std::move(otherValue)};
}

std::string RowsText(std::span<const ComparisonCells> rows) {
  std::string text;
  for (const ComparisonCells& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i)
      text.append(i == 0 ? "" : "\t").append(row[i]);
    text.push_back('\n');
  }
  return text;
}
