#include "report/text_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using namespace std::string_literals;

TEST(Padding, WidensButNeverCuts) {
  EXPECT_EQ(PadRight(40, std::string(45, 'x')), std::string(45, 'x'));
  EXPECT_EQ(PadLeft(30, ""), std::string(30, ' '));
  EXPECT_EQ(PadRight(0, "abc"), "abc");
  EXPECT_EQ(PadLeft(0, "abc"), "abc");
  EXPECT_EQ(PadRight(5, "ab"), "ab   ");
  EXPECT_EQ(PadLeft(5, "ab"), "   ab");
  EXPECT_EQ(PadRight(3, "a\0"s), "a\0 "s);  // a zero byte counts as a character
  EXPECT_EQ(PadLeft(255, "z").size(), 255u);
}

TEST(TrimControls, RemovesCodesUpTo32AtBothEndsOnly) {
  const struct {
    std::string In;
    std::string Out;
  } cases[] = {
      {"10.0.0.1"s + std::string(8, '\0'), "10.0.0.1"},
      {"AB\0CD"s, "AB\0CD"s},
      {"\0 \0  \0"s, ""},
      {"", ""},
      {"\xA0Salt\xA0", "\xA0Salt\xA0"},  // code 160 is not a control
      {"\t\x1F Sand \r\n\x20", "Sand"},
      {"\x21", "\x21"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TrimControls(c.In), c.Out);
}

TEST(IntegerText, DecimalWithoutGroupingOrPlus) {
  EXPECT_EQ(NumberText(0), "0");
  EXPECT_EQ(NumberText(2147483648u), "2147483648");
  EXPECT_EQ(IntegerText(0), "0");
  EXPECT_EQ(IntegerText(65535), "65535");
  EXPECT_EQ(IntegerText(-1), "-1");
  EXPECT_EQ(IntegerText(INT32_MAX), "2147483647");
  EXPECT_EQ(IntegerText(INT32_MIN), "-2147483648");
}

TEST(FormatScaledAndFixed, WorkedTable) {
  const struct {
    int Decimals;
    double X;
    const char* Scaled;
    const char* Fixed;
  } cases[] = {
      {1, 0, "0", "0.0"},
      {1, 0.5, "5", "0.5"},
      {1, 12.5, "125", "12.5"},
      {1, 10, "100", "10.0"},
      {1, 6553.5, "65535", "6553.5"},
      {1, -0.5, "-5", "-0.5"},
      {1, -0.04, "0", "0.0"},
      {1, -214748364.8, "-2147483648", "-214748364.8"},
      {2, 12.5, "1250", "12.5"},
      {2, 0.05, "5", "0.05"},
      {3, 1, "1000", "1.0"},
      {0, 10, "10", "10.0"},
      {0, 0, "0", "0.0"},
      {0, 2.5, "2", "2.0"},
      {0, 3.5, "4", "4.0"},
      {0, -2.5, "-2", "-2.0"},
      {10, 0.1, "1000000000", "0.1"},
      {2, 100, "10000", "100.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Decimals << ", " << c.X);
    EXPECT_EQ(FormatScaled(c.Decimals, c.X), c.Scaled);
    EXPECT_EQ(FormatFixed(c.Decimals, c.X), c.Fixed);
  }
}

TEST(FormatScaledAndFixed, OutsideTheDomain) {
  EXPECT_THROW(FormatScaled(11, 1), std::out_of_range);
  EXPECT_THROW(FormatScaled(-1, 1), std::out_of_range);
  // Past the signed 32-bit range only the low 32 bits of the rounded value stay.
  EXPECT_EQ(FormatScaled(0, 4294967297.0), "1");
  EXPECT_THROW(FormatScaled(0, 1e19), std::domain_error);
}

// The stored integer with a point before its last digit, and a zero before the
// point when the magnitude is below 10.
std::string ExpectedTenths(std::int64_t value) {
  const std::string digits = std::to_string(value < 0 ? -value : value);
  const std::string padded = digits.size() < 2 ? "0" + digits : digits;
  return (value < 0 ? "-" : "") + padded.substr(0, padded.size() - 1) + "." + padded.back();
}

TEST(TenthsText, IsTheStoredIntegerWithAPointBeforeItsLastDigit) {
  for (std::int64_t value = 0; value <= 65535; ++value)
    ASSERT_EQ(TenthsText(static_cast<std::int32_t>(value)), ExpectedTenths(value));
  // The signed 32-bit range, both ends and a spread in between.
  for (std::int64_t value = INT32_MIN; value <= INT32_MAX; value += 99991)
    ASSERT_EQ(TenthsText(static_cast<std::int32_t>(value)), ExpectedTenths(value));
  for (const std::int64_t value :
       {std::int64_t{INT32_MIN}, std::int64_t{INT32_MIN} + 1, std::int64_t{-10}, std::int64_t{-9},
        std::int64_t{-1}, std::int64_t{INT32_MAX}})
    EXPECT_EQ(TenthsText(static_cast<std::int32_t>(value)), ExpectedTenths(value));
  EXPECT_EQ(TenthsText(-5), "-0.5");
  EXPECT_EQ(TenthsText(1234), "123.4");
}

// Laid into a column of spaces, the texts are the same, right-aligned, and
// the rest of the column stays spaces.
TEST(LayNumberText, IsTheSameTextAtTheRightOfTheColumn) {
  const auto check = [](std::int32_t n) {
    for (const bool tenths : {false, true}) {
      std::string column(20, ' ');
      char* const end = column.data() + 16;
      if (tenths)
        LayTenthsText(end, n);
      else
        LayIntegerText(end, n);
      const std::string text = tenths ? TenthsText(n) : IntegerText(n);
      ASSERT_EQ(column, std::string(16 - text.size(), ' ') + text + "    ") << n;
    }
  };
  // Every number laid in as one word, and its neighbours.
  for (std::int32_t n = -1000; n <= 100100; ++n)
    check(n);
  for (std::int64_t n = INT32_MIN; n <= INT32_MAX; n += 99991)
    check(static_cast<std::int32_t>(n));
  // Where the digits outgrow a word of eight or start a place earlier, and
  // each power of ten, of either sign.
  for (const std::int32_t edge : {99999999, 999999999})
    for (std::int32_t n = edge - 20; n <= edge + 20; ++n) {
      check(n);
      check(-n);
    }
  for (std::int64_t power = 1; power <= 1000000000; power *= 10)
    for (const std::int64_t n : {power - 1, power, power + 1}) {
      check(static_cast<std::int32_t>(n));
      check(static_cast<std::int32_t>(-n));
    }
  for (const std::int32_t n : {INT32_MIN, INT32_MIN + 1, INT32_MAX})
    check(n);
}

// TenthsText writes the integer's digits; the report's rule is FormatFixed
// of the quotient formed in extended precision and stored as a double.
TEST(TenthsText, IsFormatFixedOfTheQuotient) {
  const auto quotient = [](std::int64_t value) {
    return static_cast<double>(static_cast<long double>(value) / 10.0L);
  };
  for (std::int64_t value = INT32_MIN; value <= INT32_MAX; value += 65521)
    ASSERT_EQ(TenthsText(static_cast<std::int32_t>(value)), FormatFixed(1, quotient(value)));
  for (const std::int64_t value :
       {std::int64_t{INT32_MIN}, std::int64_t{-10}, std::int64_t{-9}, std::int64_t{-1},
        std::int64_t{0}, std::int64_t{9}, std::int64_t{65535}, std::int64_t{INT32_MAX}})
    EXPECT_EQ(TenthsText(static_cast<std::int32_t>(value)), FormatFixed(1, quotient(value)));
}

}  // namespace
