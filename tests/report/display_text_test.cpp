/*
 * Checks how bytes in Windows-1252 become characters and UTF-8 for the report, and how UTF-8 from
 * outside is converted to that code page or made fit to show. The display functions put a visible
 * placeholder for controls, while the Windows1252 functions keep them. The first test pins
 * DisplayCharacter to a table of sample bytes; later tests then use it as the reference for longer
 * texts over all 256 bytes.
 */
#include "report/display_text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace std::string_literals;

// The bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in Windows-1252 and count as
// controls. The others from 0x80 to 0x9F are where the code page departs from Latin-1, so 0x80 is
// the euro sign.
TEST(DisplayText, MapsEachByteToOneCharacter) {
  const struct {
    unsigned char Byte;
    char32_t Shown;
  } cases[] = {
      {0x00, ControlPlaceholder},
      {0x09, ControlPlaceholder},
      {0x1F, ControlPlaceholder},
      {0x7F, ControlPlaceholder},
      {0x81, ControlPlaceholder},
      {0x8D, ControlPlaceholder},
      {0x8F, ControlPlaceholder},
      {0x90, ControlPlaceholder},
      {0x9D, ControlPlaceholder},
      {0xAD, ControlPlaceholder},  // the soft hyphen, drawn as nothing
      {0x20, U' '},
      {0x41, U'A'},
      {0x7E, U'~'},
      {0x80, U'\u20AC'},
      {0x8A, U'\u0160'},
      {0x96, U'\u2013'},
      {0x9F, U'\u0178'},
      {0xA0, U'\u00A0'},
      {0xB0, U'\u00B0'},
      {0xE9, U'\u00E9'},
      {0xFF, U'\u00FF'},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DisplayCharacter(c.Byte), c.Shown) << int(c.Byte);
}

// A byte without a character in the code page becomes the code point of the same number, so 0x81
// gives U+0081, in UTF-8 C2 81, and no byte is lost.
TEST(DisplayText, DecodesForProgramsWithControlsKept) {
  const struct {
    unsigned char Byte;
    char32_t Character;
  } cases[] = {
      {0x00, U'\u0000'}, {0x09, U'\t'},     {0x7F, U'\u007F'}, {0x80, U'\u20AC'},
      {0x81, U'\u0081'}, {0x8D, U'\u008D'}, {0x8F, U'\u008F'}, {0x90, U'\u0090'},
      {0x9D, U'\u009D'}, {0x9F, U'\u0178'}, {0xAD, U'\u00AD'}, {0xFF, U'\u00FF'},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Windows1252Character(c.Byte), c.Character) << int(c.Byte);
  EXPECT_EQ(Windows1252ToUtf8("A\0\x81\xE9\x80"s), "A\0\xC2\x81\xC3\xA9\xE2\x82\xAC"s);
}

TEST(DisplayText, KeepsTheLengthAndEncodesUtf8) {
  // The s suffix keeps the zero byte and what follows it; as a plain C string the text would end
  // after "AB". The six bytes give six characters and 11 bytes of UTF-8.
  const std::string bytes = "AB\0C\xB0\x80"s;
  EXPECT_EQ(DisplayText(bytes), U"AB\u25A1C\u00B0\u20AC");
  // The literal is split because a C right after \xA1 would be read as one more hex digit.
  EXPECT_EQ(DisplayTextUtf8(bytes),
            "AB\xE2\x96\xA1"
            "C\xC2\xB0\xE2\x82\xAC");
  EXPECT_EQ(DisplayTextUtf8(""), "");
}

// UTF-8 of one character of the Basic Multilingual Plane.
std::string Utf8Of(char32_t c) {
  if (c < 0x80)
    return std::string(1, static_cast<char>(c));
  // U+00B0 becomes C2 B0: the upper bits go into the first byte and the low six into the second.
  if (c < 0x800)
    return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
  // U+25A1 becomes E2 96 A1, from its top four, middle six and low six bits.
  return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
          static_cast<char>(0x80 | (c & 0x3F))};
}

TEST(DisplayText, Utf8IsEveryBytesCharacterWhereverItStands) {
  // Holds control characters, so the test fails if appending converts or clears what was there
  // before.
  const std::string before = "\f\n";  // text already there
  for (unsigned byte = 0; byte < 256; ++byte) {
    const std::string b(1, static_cast<char>(byte));
    const std::string shown = Utf8Of(DisplayCharacter(static_cast<unsigned char>(byte)));
    // The byte stands alone, amid plain text, beside a byte that takes three in UTF-8, and
    // repeated.
    const struct {
      std::string Bytes;
      std::string Shown;
    } cases[] = {
        {b, shown},
        {"ab" + b + "cd", "ab" + shown + "cd"},
        {b + "\x80" + b + "A", shown + "\xE2\x82\xAC" + shown + "A"},
        {b + b + b, shown + shown + shown},
    };
    for (const auto& c : cases) {
      std::string out = before;
      AppendDisplayTextUtf8(out, c.Bytes);
      EXPECT_EQ(out, before + c.Shown) << "byte " << byte;
    }
  }
}

TEST(DisplayText, DistinctTextTellsEveryByteApart) {
  // Each byte the report shows alike as the placeholder is spelt out, and so
  // are the no-break space, which shows as a space, and the backslash that
  // spells them; the rest is shown as the report shows it.
  std::set<std::string> forms;
  for (unsigned byte = 0; byte < 256; ++byte) {
    const std::string text(1, static_cast<char>(byte));
    const std::string form = DistinctDisplayTextUtf8(text);
    forms.insert(form);
    if (DisplayCharacter(static_cast<unsigned char>(byte)) == ControlPlaceholder || byte == 0xA0) {
      EXPECT_EQ(form.substr(0, 2), "\\x") << byte;
    } else if (byte != '\\') {
      EXPECT_EQ(form, DisplayTextUtf8(text)) << byte;
    }
  }
  // 256 forms from 256 bytes means that no two bytes share one.
  EXPECT_EQ(forms.size(), 256u);
  // The backslash is doubled so that a text which really contains \x01 as four characters is not
  // taken for the byte 0x01.
  EXPECT_EQ(DistinctDisplayTextUtf8("Rt\x01\x1f\x7f\x81\x8d\x8f\x90\x9d\xAD 7\\x\xE9"s),
            "Rt\\x01\\x1f\\x7f\\x81\\x8d\\x8f\\x90\\x9d\\xad 7\\\\x\xC3\xA9");
  EXPECT_EQ(DistinctDisplayTextUtf8("Salt\xA0 x"s), "Salt\\xa0 x");
  EXPECT_EQ(DistinctDisplayTextUtf8("\0"s), "\\x00");
}

TEST(DisplayText, TextsLookAlikeWhereOnlyBytesShownAlikeDiffer) {
  const struct {
    std::string Bytes;
    std::string OtherBytes;
    bool Alike;
  } cases[] = {
      {"Salt", "Salt", true},
      {"Sa lt", "Sa\xA0lt", true},
      {"Rt\x01", "Rt\xAD", true},
      {"Rt\x81", "Rt\x9D", true},
      // Blanks at the end are not seen.
      {"Salt", "Salt\xA0", true},
      {"Salt ", "Salt \xA0", true},
      {"Salt", "Salts", false},
      {"Salt", "Sand", false},
      // A blank in front moves the text.
      {"Salt", "\xA0Salt", false},
      // A blank beside the placeholder.
      {"Sa lt", "Sa\x01lt", false},
      {"Rt\x01", "Rt-", false},
  };
  // Each pair is compared in both orders, as the answer must not depend on which text comes first.
  for (const auto& c : cases) {
    EXPECT_EQ(LookAlike(c.Bytes, c.OtherBytes), c.Alike) << c.Bytes << " / " << c.OtherBytes;
    EXPECT_EQ(LookAlike(c.OtherBytes, c.Bytes), c.Alike) << c.OtherBytes << " / " << c.Bytes;
  }
}

// A character the code page lacks becomes one question mark, however many bytes it had: the seven
// bytes before ".cal" in the third case give two. Text that is not valid UTF-8 comes back byte for
// byte, so a name already in the code page survives.
TEST(DisplayText, Utf8FileNamesTurnIntoTheReportCodePage) {
  const struct {
    std::string Utf8;
    std::string Bytes;
  } cases[] = {
      {"Truck.cal", "Truck.cal"},
      {"M\xC3\xBCller \xE2\x82\xAC.cal", "M\xFCller \x80.cal"},  // ü and the euro sign
      {"\xE2\x96\xA1\xF0\x9F\x9A\x9A.cal", "??.cal"},            // no such characters
      {"bad \xFC name", "bad \xFC name"},                        // not UTF-8: unchanged
      {"cut \xC3", "cut \xC3"},
      {"\xC1\x81\xC0\xAF.cal", "\xC1\x81\xC0\xAF.cal"},  // overlong "A" and "/" stay bytes
      {"\xED\xA0\x80.cal", "\xED\xA0\x80.cal"},          // a surrogate
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utf8ToWindows1252(c.Utf8), c.Bytes) << c.Utf8;
}

// Each byte of an invalid sequence gets its own placeholder, so E0 80 AF gives three, but a valid
// control gets one for the whole character: C2 85 gives one. Characters outside the code page are
// kept here. Without its escape and bell, a sequence that would set a terminal's title is plain
// text.
TEST(DisplayText, Utf8FromOutsideIsShownStrictlyWithoutControls) {
  const std::string p = "\xE2\x96\xA1";  // the placeholder
  const struct {
    std::string Utf8;
    std::string Shown;
  } cases[] = {
      {"Truck 7.cal", "Truck 7.cal"},
      {"M\xC3\xBCller \xE2\x82\xAC \xF0\x9F\x9A\x9A\xC2\xA0.cal",
       "M\xC3\xBCller \xE2\x82\xAC \xF0\x9F\x9A\x9A\xC2\xA0.cal"},
      // Overlong forms of "A", "/" and a zero byte pass for nothing.
      {"\xC1\x81.cal", p + p + ".cal"},
      {"a\xC0\xAFz", "a" + p + p + "z"},
      {"\xC0\x80", p + p},
      {"\xE0\x80\xAF", p + p + p},
      {"\xED\xA0\x80", p + p + p},          // a surrogate
      {"\xF4\x90\x80\x80", p + p + p + p},  // above U+10FFFF
      {"cut \xE2\x82", "cut " + p + p},
      {"stray \x80\xFE\xFF", "stray " + p + p + p},
      {"\x1B]0;title\x07", p + "]0;title" + p},
      {"tab\tline\n\r"s + '\0', "tab" + p + "line" + p + p + p},
      {"del\x7F c1\xC2\x85\xC2\x9F", "del" + p + " c1" + p + p},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utf8TextAsShown(c.Utf8), c.Shown) << c.Utf8;
}

// The valid C3 BC stays as it is, while the lone FC, which is not UTF-8, and the escape character
// become one placeholder each.
TEST(DisplayText, NativeTextIsShownInUtf8WithoutControls) {
  // File names are UTF-8 on every platform, on Windows from the wide calls.
  EXPECT_EQ(NativeTextAsShown("M\xC3\xBCller\xFC\x1B.cal"),
            "M\xC3\xBCller\xE2\x96\xA1\xE2\x96\xA1.cal");
}

}  // namespace
