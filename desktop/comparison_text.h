#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "report/field_comparison.h"

// The texts of the Compare window, the same in every front-end, in UTF-8.

// "Compare: this.cal – other.cal (3 differences)": the files' names as shown.
std::string ComparisonTitle(const std::string& thisPath, const std::string& otherPath,
                            std::size_t differences);

// A file's name as a column heading shows it.
std::string ComparedFileName(const std::string& path);

// The mark of a row whose values differ.
inline constexpr const char* DifferenceMark = "\u2260";

// A row's cells after the mark: section, slot (material entries only), label,
// this file's value text and the other's, as the report shows them; two that
// differ only in bytes the report shows alike as DistinctDisplayTextUtf8
// gives them, so that they look different.
using ComparisonCells = std::array<std::string, 5>;
ComparisonCells CellsOf(const ComparedField& field);

// Rows as the clipboard takes them: cells parted by tabs, each row ending in "\n".
std::string RowsText(std::span<const ComparisonCells> rows);
