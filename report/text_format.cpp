#include "text_format.h"

#include <array>
#include <cmath>
#include <stdexcept>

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
  while (!text.empty() && IsControlOrSpace(text.back()))
    text.pop_back();
  std::size_t first = 0;
  while (first < text.size() && IsControlOrSpace(text[first]))
    ++first;
  text.erase(0, first);
  return text;
}

std::string NumberText(std::uint32_t n) {
  char digits[10];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  std::string text;
  text.reserve(count);
  while (count > 0)
    text.push_back(digits[--count]);
  return text;
}

std::string IntegerText(std::int32_t n) {
  if (n >= 0)
    return NumberText(static_cast<std::uint32_t>(n));
  // The magnitude in unsigned arithmetic, so that -2147483648 does not overflow.
  return "-" + NumberText(0u - static_cast<std::uint32_t>(n));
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
    return "-" + NumberText(0u - static_cast<std::uint32_t>(r));
  return NumberText(static_cast<std::uint32_t>(r));
}

std::string FormatFixed(int decimals, double x) {
  std::string t = FormatScaled(decimals, x);
  const bool negative = !t.empty() && t.front() == '-';
  if (negative)
    t.erase(0, 1);
  const auto places = static_cast<std::size_t>(decimals);
  if (t.size() < places + 1)
    t.insert(0, places + 1 - t.size(), '0');
  t.insert(t.size() - places, 1, '.');

  std::size_t first = 0;
  while (first < t.size() && t[first] == '0')
    ++first;
  t.erase(0, first);
  while (!t.empty() && t.back() == '0')
    t.pop_back();
  if (t.front() == '.')
    t.insert(0, 1, '0');
  if (t.back() == '.')
    t.push_back('0');
  if (negative)
    t.insert(0, 1, '-');
  return t;
}

std::string TenthsText(std::int32_t tenths) {
  // The quotient is formed in extended precision and then stored as a double,
  // which FormatFixed scales back to exactly the stored integer.
  const auto x = static_cast<double>(static_cast<long double>(tenths) / 10.0L);
  return FormatFixed(1, x);
}
