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

// The decimal digits of u laid in to end at end, two at a time; returns
// where they begin.
inline char* LayDigits(char* end, std::uint32_t u) {
  while (u >= 100) {
    end -= 2;
    std::memcpy(end, DigitPair(u % 100), 2);
    u /= 100;
  }
  if (u >= 10) {
    end -= 2;
    std::memcpy(end, DigitPair(u), 2);
  } else {
    *--end = static_cast<char>('0' + u);
  }
  return end;
}

// The magnitude of n as unsigned, which holds that of -2147483648 too.
inline std::uint32_t Magnitude(std::int32_t n) {
  return n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
}

// The two digits of n, 0 to 99, as a little-endian word.
inline std::uint64_t DigitPairWord(std::uint32_t n) {
  std::uint16_t pair;
  std::memcpy(&pair, DigitPair(n), sizeof pair);
  return pair;
}

// word's eight bytes laid in to end at end, the first `blanks` (2 to 7) of
// them as spaces, the last of those a '-' when negative. The word is
// composed in a register: bytes stored one at a time and read back as a
// word would stall the read.
inline void LayWord(char* end, std::uint64_t word, int blanks, bool negative) {
  static_assert(std::endian::native == std::endian::little, "the bytes are laid in little-endian");
  const std::uint64_t blankMask = ~std::uint64_t{0} >> (64 - 8 * blanks);
  word = (word & ~blankMask) | (0x2020202020202020 & blankMask);
  word ^= std::uint64_t{negative} * ('-' ^ ' ') << (8 * blanks - 8);
  std::memcpy(end - 8, &word, sizeof word);
}

// The first of the digits laid in before them: a '-' when negative, else
// the space that is there.
inline void LaySign(char* digits, bool negative) {
  digits[-1] = negative ? '-' : ' ';
}

}  // namespace text_format_detail

// IntegerText and TenthsText laid into a column of spaces so that they end
// at end: the MaxNumberTextLength bytes before end are spaces, and those the
// text does not cover stay spaces. Inline, as a report lays in hundreds of
// them: the numbers the report mostly holds, -99999 to 99999, are laid in as
// one word of eight bytes, without a branch on their digits or sign.
inline void LayIntegerText(char* end, std::int32_t n) {
  const std::uint32_t u = text_format_detail::Magnitude(n);
  if (u > 99999) {
    text_format_detail::LaySign(text_format_detail::LayDigits(end, u), n < 0);
    return;
  }
  using text_format_detail::DigitPairWord;
  const std::uint32_t low = u % 10000;
  // Three bytes to blank, the ten-thousands, then two pairs of digits.
  const std::uint64_t word = (std::uint64_t{'0' + u / 10000} << 24) |
                             (DigitPairWord(low / 100) << 32) | (DigitPairWord(low % 100) << 48);
  // The leading zeros are blanked, never the last digit: the blanks are the
  // bytes below the first digit other than '0', or below the last digit.
  const std::uint64_t digitsLessZeros = (word ^ 0x3030303030000000) | (std::uint64_t{1} << 56);
  text_format_detail::LayWord(end, word, std::countr_zero(digitsLessZeros) / 8, n < 0);
}

inline void LayTenthsText(char* end, std::int32_t tenths) {
  const std::uint32_t u = text_format_detail::Magnitude(tenths);
  if (u > 99999) {
    end[-1] = static_cast<char>('0' + u % 10);
    end[-2] = '.';
    text_format_detail::LaySign(text_format_detail::LayDigits(end - 2, u / 10), tenths < 0);
    return;
  }
  using text_format_detail::DigitPairWord;
  const std::uint32_t whole = u / 10;
  // Two bytes to blank, two pairs of digits, the point and the tenths.
  const std::uint64_t word = (DigitPairWord(whole / 100) << 16) |
                             (DigitPairWord(whole % 100) << 32) | (std::uint64_t{'.'} << 48) |
                             (std::uint64_t{'0' + u % 10} << 56);
  // The whole part's leading zeros blanked, never its last digit.
  const std::uint64_t wholeLessZeros =
      ((word ^ 0x0000303030300000) & 0x0000FFFFFFFF0000) | (std::uint64_t{1} << 40);
  text_format_detail::LayWord(end, word, std::countr_zero(wholeLessZeros) / 8, tenths < 0);
}
