/*
 * Picks a print face from a list of names, preferring one fixed face and otherwise keeping the
 * list's own order.
 */
#include "printing/font_choice.h"

#include <algorithm>

namespace {

constexpr std::u32string_view PreferredFace = U"Courier New";

// Folds only A to Z; other letters must match exactly.
char32_t AsciiLower(char32_t c) {
  return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
}

bool SameIgnoringCase(std::u32string_view a, std::u32string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char32_t x, char32_t y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace

std::optional<std::u32string> ChooseFontFace(const std::vector<std::u32string>& fontNames) {
  // The match returns the constant's spelling, not the list's: "COURIER NEW" gives "Courier New".
  for (const std::u32string& name : fontNames)
    if (SameIgnoringCase(name, PreferredFace))
      return std::u32string(PreferredFace);
  if (fontNames.empty())
    return std::nullopt;
  return fontNames.front();
}
