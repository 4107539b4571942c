/*
 * Checks the time text, the file test and the separator lookup against tables of cases. The
 * fixture gives a test one directory, where a file is written and then stamped with the time under
 * test. A time that cannot be converted must fail both ways: IsPlainExistingFile says false and
 * FileTimeText throws.
 */
#include "report/file_info.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

// These tests run with TZ=UTC, so local time is the stored time.
namespace {

class FileInfoTest : public testing::Test {
 protected:
  std::string FileAt(std::int64_t time, const std::string& name = "f.cal") {
    std::string path = Dir.Write(name, {1, 2, 3});
    // Stamped after the write, which would itself set the time to now.
    SetModificationTime(path, time);
    return path;
  }
  TempDir Dir;
};

TEST_F(FileInfoTest, TimeTextIsMonthFirstTwoDigitsEvenSeconds) {
  const struct {
    std::int64_t Time;
    const char* Text;
  } cases[] = {
      {Utc(2009, 7, 3, 14, 5, 8), "07/03/09 14:05:08"},
      {Utc(2009, 7, 3, 14, 5, 9), "07/03/09 14:05:08"},  // odd second shown even
      {Utc(2005, 12, 31, 0, 0, 0), "12/31/05 00:00:00"},
      {Utc(1980, 1, 1, 0, 0, 0), "01/01/80 00:00:00"},
      {Utc(2107, 12, 31, 23, 59, 59), "12/31/07 23:59:58"},
      {Utc(2026, 2, 28, 9, 30, 1), "02/28/26 09:30:00"},
  };
  for (const auto& c : cases) {
    const std::string path = FileAt(c.Time);
    EXPECT_EQ(FileTimeText(path), c.Text);
    EXPECT_TRUE(IsPlainExistingFile(path));
  }
}

// The first and last cases lie one second outside the range on either side; 1980-01-01 00:00:00
// and 2107-12-31 23:59:59 still convert in the test above.
TEST_F(FileInfoTest, TimesOutside1980To2107DoNotConvert) {
  for (const std::int64_t time :
       {Utc(1979, 12, 31, 23, 59, 59), Utc(1970, 1, 1, 0, 0, 0), Utc(2108, 1, 1, 0, 0, 0)}) {
    const std::string path = FileAt(time);
    EXPECT_FALSE(IsPlainExistingFile(path));
    try {
      FileTimeText(path);
      ADD_FAILURE() << "no error for " << time;
    } catch (const DateEncodeError& error) {
      EXPECT_STREQ(error.what(), "Invalid argument to date encode");
    }
  }
}

// The fallback comes back when there is no second field or not exactly one character between the
// two: "%Y. %m" has two, '.' and a blank. Where "%D" gives '/' the fallback is '.', so the answer
// must come from the pattern.
TEST(SeparatorOfPattern, TakesTheSingleCharacterBetweenTheFirstTwoFields) {
  const struct {
    const char* Pattern;
    char Fallback;
    char Expected;
  } cases[] = {
      {"%m/%d/%y", '/', '/'},
      {"%d.%m.%Y", '/', '.'},
      {"%Y-%m-%d", '/', '-'},
      {"%H:%M:%S", ':', ':'},
      {"%H.%M.%S", ':', '.'},
      {"%e/%m/%Y", '/', '/'},
      {"%Od.%m", '/', '.'},
      {"%-d.%m", '/', '.'},
      {"%D", '.', '/'},
      {"%F", '/', '-'},
      {"%T", '.', ':'},
      {"%Y. %m. %d.", '/', '/'},
      {"%Y\xE5\xB9\xB4%m", '/', '/'},  // a multi-byte separator is not one character
      {"", '/', '/'},
      {"%d", ':', ':'},
      {"%", '/', '/'},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SeparatorOfPattern(c.Pattern, c.Fallback), c.Expected) << c.Pattern;
}

}  // namespace
