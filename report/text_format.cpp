#include "report/text_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string_view>

std::string PadRight(std::uint8_t width, std::string text) {
  if (text.size() < width)
    text.append(width - text.size(), ' ');
  return text;
}

std::string PadLeft(std::uint8_t width, std::string text) {
  if (text.size() < width)
    text.insert(0, width - text.size(), ' ');
  return text;
}

namespace {

bool IsControlOrSpace(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

}  // namespace

std::string TrimControls(std::string text) {
  const std::string_view kept = TrimmedControlsView(text);
  const auto first = static_cast<std::size_t>(kept.data() - text.data());
  text.erase(first + kept.size()).erase(0, first);
  return text;
}

std::string_view TrimmedControlsView(std::string_view text) {
  while (!text.empty() && IsControlOrSpace(text.back()))
    text.remove_suffix(1);
  while (!text.empty() && IsControlOrSpace(text.front()))
    text.remove_prefix(1);
  return text;
}

std::string NumberText(std::uint32_t n) {
  char digits[10];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), n).ptr;
  return std::string(digits, end);
}

namespace {

// "-" and the digits of a magnitude.
std::string NegativeText(std::uint32_t magnitude) {
  std::string text = NumberText(magnitude);
  text.insert(text.begin(), '-');
  return text;
}

}  // namespace

std::string IntegerText(std::int32_t n) {
  char text[MaxNumberTextLength];
  return std::string(text, WriteIntegerText(text, n));
}

char* WriteIntegerText(char* out, std::int32_t n) {
  return std::to_chars(out, out + MaxNumberTextLength, n).ptr;
}

std::string FormatScaled(int decimals, double x) {
  static constexpr std::array<double, 11> PowersOfTen = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5,
                                                         1e6, 1e7, 1e8, 1e9, 1e10};
  if (decimals < 0 || decimals > 10)
    throw std::out_of_range("FormatScaled: decimals out of range");

  // The product keeps extended precision up to the rounding; rintl rounds
  // half to even in the default rounding mode.
  const long double product =
      static_cast<long double>(x) *
      static_cast<long double>(PowersOfTen[static_cast<std::size_t>(decimals)]);
  const long double rounded = std::rint(product);
  if (!(std::fabs(rounded) < 9223372036854775808.0L))
    throw std::domain_error("Invalid floating point operation");
  // Outside the signed 32-bit range only the low 32 bits are kept.
  const auto r = static_cast<std::int32_t>(
      static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(rounded))));
  if (r < 0)
    return NegativeText(0u - static_cast<std::uint32_t>(r));
  return NumberText(static_cast<std::uint32_t>(r));
}

std::string FormatFixed(int decimals, double x) {
  // The scaled digits with a point before the last `decimals` of them; then
  // the integer part loses its leading zeros and the fraction its trailing
  // ones, and either part left empty becomes "0".
  const std::string scaled = FormatScaled(decimals, x);
  const bool negative = scaled.front() == '-';
  std::string_view digits(scaled);
  if (negative)
    digits.remove_prefix(1);
  const auto places = static_cast<std::size_t>(decimals);
  const std::size_t integerLength = digits.size() > places ? digits.size() - places : 0;
  const std::size_t missingZeros = places - (digits.size() - integerLength);

  std::string_view integer = digits.substr(0, integerLength);
  while (!integer.empty() && integer.front() == '0')
    integer.remove_prefix(1);
  std::string fraction(missingZeros, '0');
  fraction.append(digits.substr(integerLength));
  while (!fraction.empty() && fraction.back() == '0')
    fraction.pop_back();

  std::string text;
  if (negative)
    text.push_back('-');
  if (integer.empty())
    text.push_back('0');
  else
    text.append(integer);
  text.push_back('.');
  if (fraction.empty())
    text.push_back('0');
  else
    text.append(fraction);
  return text;
}

std::string TenthsText(std::int32_t tenths) {
  char text[MaxNumberTextLength];
  return std::string(text, WriteTenthsText(text, tenths));
}

char* WriteTenthsText(char* out, std::int32_t tenths) {
  // FormatFixed(1, tenths / 10) scales the quotient back to exactly the stored
  // integer, whose last digit then stands after the point: the digits are
  // written straight from the integer.
  const bool negative = tenths < 0;
  const std::uint32_t magnitude =
      negative ? 0u - static_cast<std::uint32_t>(tenths) : static_cast<std::uint32_t>(tenths);
  if (negative)
    *out++ = '-';
  out = std::to_chars(out, out + MaxNumberTextLength - 3, magnitude / 10).ptr;
  *out++ = '.';
  *out++ = static_cast<char>('0' + magnitude % 10);
  return out;
}
