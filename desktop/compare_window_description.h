#pragma once

#include <array>

#include "desktop/window_description.h"

// The Compare window: every field of two reports side by side in a table,
// a check box above it that shows only the rows that differ. Its title, its
// cells, the difference mark and the text it copies are
// desktop/comparison_text's; its Copy is CopyCommandDescription, and Escape
// closes the window.
namespace CompareWindowDescription {

inline constexpr WindowSize InitialSize{760, 520};

// On at first. Sized to its caption where a front-end places it itself.
inline constexpr ControlDescription DifferencesOnlyCheckbox{
    .Name = "DifferencesOnlyCheckbox", .Caption = "Differences only", .Rect = {8, 8, 0, 17}};
// Below the check box, the rest of the window.
inline constexpr ControlDescription FieldTable{.Name = "FieldTable", .Rect = {0, 31, 0, 0}};

enum Column { MarkColumn, SectionColumn, SlotColumn, LabelColumn, ThisColumn, OtherColumn };
inline constexpr int ColumnCount = OtherColumn + 1;
// The headings up to the values, which are headed with the files' names.
inline constexpr std::array<const char*, ThisColumn> ColumnHeadings = {"", "Section", "Slot",
                                                                       "Label"};

// The rows that differ: bold dark text on a light mark colour, readable in
// any colour scheme.
inline constexpr Colour MarkColour{255, 229, 153};
inline constexpr Colour MarkTextColour{0, 0, 0};

}  // namespace CompareWindowDescription
