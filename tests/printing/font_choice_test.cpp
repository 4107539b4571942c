/*
 * Checks which face is picked from a list of font names: the name found as "COURIER new" is given
 * back spelled "Courier New", and an empty list gives no face at all.
 */
#include "printing/font_choice.h"

#include <gtest/gtest.h>

namespace {

TEST(ChooseFontFace, PrefersCourierNewInAnyCaseElseTheFirstFace) {
  const struct {
    std::vector<std::u32string> Fonts;
    std::optional<std::u32string> Face;
  } cases[] = {
      {{U"Arial", U"Courier New", U"Times"}, U"Courier New"},
      {{U"Courier New"}, U"Courier New"},
      {{U"Arial", U"COURIER new"}, U"Courier New"},
      {{U"Arial", U"Courier"}, U"Arial"},
      {{U"Courier New Bold", U"Arial"}, U"Courier New Bold"},  // a different face
      {{}, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChooseFontFace(c.Fonts), c.Face);
}

}  // namespace
