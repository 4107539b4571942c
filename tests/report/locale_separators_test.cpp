// The date and time separators as the user's locale gives them. CTest runs
// this program under chosen locales with the separators they should give,
// and only so: without them there is nothing to check against.

#include <gtest/gtest.h>

#include <cstdlib>

#include "report/file_info.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(LocaleSeparators, ComeFromTheEnvironment) {
  const char* date = std::getenv("EXPECTED_DATE_SEPARATOR");
  const char* time = std::getenv("EXPECTED_TIME_SEPARATOR");
  ASSERT_NE(date, nullptr) << "EXPECTED_DATE_SEPARATOR is not set";
  ASSERT_NE(time, nullptr) << "EXPECTED_TIME_SEPARATOR is not set";
  const LocaleSeparators separators = CurrentLocaleSeparators();
  EXPECT_EQ(separators.Date, date[0]);
  EXPECT_EQ(separators.Time, time[0]);

  const TempDir dir;
  const std::string path = dir.Write("f.cal", {});
  SetModificationTime(path, Utc(2009, 7, 3, 14, 5, 9));
  EXPECT_EQ(FileTimeText(path), std::string("07") + date[0] + "03" + date[0] + "09 14" + time[0] +
                                    "05" + time[0] + "08");
}

}  // namespace
