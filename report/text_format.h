#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Text is a run of 8-bit characters that carries its own length; zero bytes
// are ordinary characters and widths count bytes.

// The text followed by spaces up to width characters; never shortened.
std::string PadRight(std::uint8_t width, std::string text);

// Spaces up to width characters, followed by the text; never shortened.
std::string PadLeft(std::uint8_t width, std::string text);

// The text less every character of code 0 to 32 at its end and at its start.
std::string TrimControls(std::string text);

// The same part of a text, without a copy.
std::string_view TrimmedControlsView(std::string_view text);

// The decimal digits of n: no sign, no leading zeros, no grouping.
std::string NumberText(std::uint32_t n);

// The decimal text of n, with "-" before a negative value.
std::string IntegerText(std::int32_t n);

// x times 10^decimals, rounded half to even, as decimal text. decimals is 0 to 10.
std::string FormatScaled(int decimals, double x);

// x with at least one and at most decimals places ("." always, no grouping).
std::string FormatFixed(int decimals, double x);

// An integer count of tenths with exactly one decimal: 125 gives "12.5".
// The same text as FormatFixed(1, tenths / 10) for every 32-bit value.
std::string TenthsText(std::int32_t tenths);

// The longest texts of the two below: "-2147483648" and "-214748364.8".
inline constexpr std::size_t MaxNumberTextLength = 12;

// IntegerText and TenthsText written to out, which has room for
// MaxNumberTextLength characters; they return the end of what they wrote.
char* WriteIntegerText(char* out, std::int32_t n);
char* WriteTenthsText(char* out, std::int32_t tenths);

namespace text_format_detail {

// "00" to "99".
inline constexpr std::array<char, 200> DigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t n = 0; n < 100; ++n) {
    pairs[2 * n] = static_cast<char>('0' + n / 10);
    pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
  }
  return pairs;
}();

// The two digits of n, 0 to 99.
inline const char* DigitPair(std::uint32_t n) {
  return DigitPairs.data() + 2 * std::size_t{n};
}

// The text from begin to textEnd laid in to end at end.
inline void LayText(char* end, const char* begin, const char* textEnd) {
  const auto length = static_cast<std::size_t>(textEnd - begin);
  std::memcpy(end - length, begin, length);
}

// The eight bytes before end: the first `blanks` (1 to 7) of them spaces,
// the rest those of bytes.
inline void LayWord(char* end, const char (&bytes)[8], int blanks) {
  static_assert(std::endian::native == std::endian::little, "the bytes are laid in little-endian");
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  const std::uint64_t blankMask = ~std::uint64_t{0} >> (64 - 8 * blanks);
  word = (word & ~blankMask) | (0x2020202020202020 & blankMask);
  std::memcpy(end - 8, &word, sizeof word);
}

}  // namespace text_format_detail

// IntegerText and TenthsText laid into a column of spaces so that they end
// at end: the MaxNumberTextLength bytes before end are spaces, and those the
// text does not cover stay spaces. Inline, as a report lays in hundreds of
// them: the numbers the report mostly holds, 0 to 99999, are laid in as one
// word of eight bytes, without a branch on their digits.
inline void LayIntegerText(char* end, std::int32_t n) {
  using text_format_detail::DigitPair;
  if (n < 0 || n > 99999) {
    char text[MaxNumberTextLength];
    text_format_detail::LayText(end, text, WriteIntegerText(text, n));
    return;
  }
  const auto u = static_cast<std::uint32_t>(n);
  const std::uint32_t low = u % 10000;
  const char bytes[8] = {' ',
                         ' ',
                         ' ',
                         static_cast<char>('0' + u / 10000),
                         DigitPair(low / 100)[0],
                         DigitPair(low / 100)[1],
                         DigitPair(low % 100)[0],
                         DigitPair(low % 100)[1]};
  const int length = 1 + (u >= 10) + (u >= 100) + (u >= 1000) + (u >= 10000);
  text_format_detail::LayWord(end, bytes, 8 - length);
}

inline void LayTenthsText(char* end, std::int32_t tenths) {
  using text_format_detail::DigitPair;
  if (tenths < 0 || tenths > 99999) {
    char text[MaxNumberTextLength];
    text_format_detail::LayText(end, text, WriteTenthsText(text, tenths));
    return;
  }
  const auto u = static_cast<std::uint32_t>(tenths);
  const std::uint32_t whole = u / 10;
  const char bytes[8] = {' ',
                         ' ',
                         DigitPair(whole / 100)[0],
                         DigitPair(whole / 100)[1],
                         DigitPair(whole % 100)[0],
                         DigitPair(whole % 100)[1],
                         '.',
                         static_cast<char>('0' + u % 10)};
  const int wholeLength = 1 + (whole >= 10) + (whole >= 100) + (whole >= 1000);
  text_format_detail::LayWord(end, bytes, 8 - 2 - wholeLength);
}
