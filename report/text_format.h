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

// "000" to "999", each in the low three bytes of a little-endian word.
inline constexpr std::array<std::uint32_t, 1000> DigitTriples = [] {
  std::array<std::uint32_t, 1000> triples{};
  for (std::uint32_t n = 0; n < 1000; ++n)
    triples[n] = ('0' + n / 100) | (('0' + n / 10 % 10) << 8) | (('0' + n % 10) << 16);
  return triples;
}();

// The two digits of n, 0 to 99, as a little-endian word.
inline std::uint64_t DigitPairWord(std::uint32_t n) {
  std::uint16_t pair;
  std::memcpy(&pair, DigitPairs.data() + 2 * std::size_t{n}, sizeof pair);
  return pair;
}

// The magnitude of n as unsigned, which holds that of -2147483648 too.
inline std::uint32_t Magnitude(std::int32_t n) {
  return n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
}

// The eight decimal digits of u, below 10^8, each as its value 0 to 9 in a
// byte of the word, the first digit in the lowest byte. Split without a
// division: into two lanes of four digits, then four of two, then eight of
// one, each step a multiply by a reciprocal that is exact in its range.
inline std::uint64_t EightDigits(std::uint32_t u) {
  const std::uint64_t fours = (u / 10000) | (std::uint64_t{u % 10000} << 32);
  const std::uint64_t hundreds = ((fours * 10486) >> 20) & 0x0000007F0000007F;
  const std::uint64_t pairs = hundreds | ((fours - 100 * hundreds) << 16);
  const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000F;
  return tens | ((pairs - 10 * tens) << 8);
}

// The word with its first `blanks` bytes (0 to 7) made spaces.
inline std::uint64_t Blanked(std::uint64_t word, unsigned blanks) {
  const std::uint64_t mask = (std::uint64_t{1} << (8 * blanks)) - 1;
  return (word & ~mask) | (0x2020202020202020 & mask);
}

// The digits and sign are composed in registers and stored as words: bytes
// stored one at a time and read back as a word would stall the read.
static_assert(std::endian::native == std::endian::little, "the bytes are laid in little-endian");

// Any 32-bit magnitude laid in to end at end, a '-' before it when negative,
// into 11 bytes of spaces, without a branch: the first two of ten digits,
// then a word of eight, the leading zeros blanked but the last digit.
inline void LayAnyMagnitude(char* end, std::uint32_t u, bool negative) {
  const std::uint32_t high = u / 100000000;
  const std::uint64_t low = EightDigits(u - high * 100000000);
  const unsigned lowZeros =
      static_cast<unsigned>(std::countr_zero(low | (std::uint64_t{1} << 56))) / 8;
  // Counted without a branch: the ten digits of random numbers start in
  // the first or the second place as often as not.
  const unsigned highZeros = unsigned{high < 10} + unsigned{high == 0};
  const unsigned lowBlanks = lowZeros & (0u - unsigned{high == 0});
  const unsigned zeros = highZeros + lowBlanks;
  const std::uint64_t lowWord = Blanked(low | 0x3030303030303030, lowBlanks);
  const auto highWord = static_cast<std::uint16_t>(Blanked(DigitPairWord(high), highZeros));
  std::memcpy(end - 8, &lowWord, sizeof lowWord);
  std::memcpy(end - 10, &highWord, sizeof highWord);
  end[static_cast<std::ptrdiff_t>(zeros) - 11] = negative ? '-' : ' ';
}

}  // namespace text_format_detail

// IntegerText and TenthsText laid into a column of spaces so that they end
// at end: the MaxNumberTextLength bytes before end are spaces, and those the
// text does not cover stay spaces. Inline, as a report lays in hundreds of
// them: the numbers the report mostly holds, 0 to 99999, are laid in as one
// word of eight bytes from a table of three digits; any other number takes
// ten digits, without a branch on them either.
inline void LayIntegerText(char* end, std::int32_t n) {
  using text_format_detail::Blanked;
  using text_format_detail::DigitPairWord;
  const auto u = static_cast<std::uint32_t>(n);
  if (u > 99999) {
    text_format_detail::LayAnyMagnitude(end, text_format_detail::Magnitude(n), n < 0);
    return;
  }
  const std::uint32_t high = u / 1000;
  // Three bytes to blank, the two digits above the hundreds, then three.
  const std::uint64_t word =
      (DigitPairWord(high) << 24) |
      (std::uint64_t{text_format_detail::DigitTriples[u - high * 1000]} << 40);
  // The leading zeros are blanked, never the last digit: the blanks are the
  // bytes below the first digit other than '0', or below the last digit.
  const std::uint64_t digitsLessZeros = (word ^ 0x3030303030000000) | (std::uint64_t{1} << 56);
  const std::uint64_t laid =
      Blanked(word, static_cast<unsigned>(std::countr_zero(digitsLessZeros)) / 8);
  std::memcpy(end - 8, &laid, sizeof laid);
}

inline void LayTenthsText(char* end, std::int32_t tenths) {
  using text_format_detail::Blanked;
  using text_format_detail::DigitPairWord;
  const auto u = static_cast<std::uint32_t>(tenths);
  if (u > 99999) {
    const std::uint32_t magnitude = text_format_detail::Magnitude(tenths);
    end[-1] = static_cast<char>('0' + magnitude % 10);
    end[-2] = '.';
    text_format_detail::LayAnyMagnitude(end - 2, magnitude / 10, tenths < 0);
    return;
  }
  const std::uint32_t whole = u / 10;
  // Two bytes to blank, two pairs of digits, the point and the tenths.
  const std::uint64_t word = (DigitPairWord(whole / 100) << 16) |
                             (DigitPairWord(whole % 100) << 32) | (std::uint64_t{'.'} << 48) |
                             (std::uint64_t{'0' + u % 10} << 56);
  // The whole part's leading zeros blanked, never its last digit.
  const std::uint64_t wholeLessZeros =
      ((word ^ 0x0000303030300000) & 0x0000FFFFFFFF0000) | (std::uint64_t{1} << 40);
  const std::uint64_t laid =
      Blanked(word, static_cast<unsigned>(std::countr_zero(wholeLessZeros)) / 8);
  std::memcpy(end - 8, &laid, sizeof laid);
}
