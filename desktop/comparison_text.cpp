/*
 * Makes the Compare window's texts from paths and compared fields. CellsOf turns one field into
 * five cells ready for display, and RowsText joins such cells as they are, so copied text matches
 * the table.
 */
#include "desktop/comparison_text.h"

#include <utility>

#include "report/display_text.h"
#include "report/path_text.h"

std::string ComparedFileName(const std::string& path) {
  return NativeTextAsShown(FileNameOfPath(path));
}

std::string ComparisonTitle(const std::string& thisPath, const std::string& otherPath,
                            std::size_t differences) {
  // Only a count of 1 takes the singular; none gives "(0 differences)".
  return "Compare: " + ComparedFileName(thisPath) + " \u2013 " + ComparedFileName(otherPath) +
         " (" + std::to_string(differences) + (differences == 1 ? " difference)" : " differences)");
}

ComparisonCells CellsOf(const ComparedField& field) {
  const std::string_view thisText = field.This.Text.View();
  const std::string_view otherText = field.Other.Text.View();
  // Values that differ only in bytes the report shows alike would look the same.
  const bool toldApart = field.Differs() && LookAlike(thisText, otherText);
  std::string thisValue = toldApart ? DistinctDisplayTextUtf8(thisText) : DisplayTextUtf8(thisText);
  std::string otherValue =
      toldApart ? DistinctDisplayTextUtf8(otherText) : DisplayTextUtf8(otherText);
  // Section, slot and label come from this file's side alone, so both sides must be the same
  // field.
  return {std::string(SectionName(field.This.Section)),
          field.This.Slot ? std::to_string(*field.This.Slot) : std::string(),
          std::string(field.This.Label()), std::move(thisValue), std::move(otherValue)};
}

std::string RowsText(std::span<const ComparisonCells> rows) {
  std::string text;
  for (const ComparisonCells& row : rows) {
    // An empty slot cell still gets its tab, which keeps the later columns aligned.
    for (std::size_t i = 0; i < row.size(); ++i)
      text.append(i == 0 ? "" : "\t").append(row[i]);
    text.push_back('\n');
  }
  return text;
}
