#pragma once

#include <optional>
#include <string>
#include <vector>

// The face to print in, from the printer's font list: "Courier New" when the
// list holds it in any letter case, else the list's first face, else nothing
// (the face stays as it was).
std::optional<std::u32string> ChooseFontFace(const std::vector<std::u32string>& fontNames);
