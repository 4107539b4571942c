// A file's time in the local time of its own date: summer or winter time as
// it was then, whenever the report is made. CTest runs this program in each
// of the time zones below, named by TZ, and only so: the zone cannot be
// changed for a running program on every platform.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "report/calibration_file.h"
#include "report/file_info.h"
#include "tests/support/calibration_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

// A file written at a time in UTC, and how it shows in the zone.
struct Season {
  const char* Name;
  std::int64_t Written;
  std::string Text;  // line 1 of the report: "mm/dd/yy hh:mm:ss", even seconds
  LocalDateTime Local;
};

struct Zone {
  std::string Name;
  std::vector<Season> Seasons;
};

// July and January, and a date in 2006 that the rules of a later year would
// put on the other side of the change (New York: summer time until the last
// Sunday of October then, the first Sunday of November since 2007).
const std::int64_t July = Utc(2009, 7, 3, 14, 5, 9);
const std::int64_t January = Utc(2009, 1, 15, 14, 5, 9);
const std::int64_t Autumn2006 = Utc(2006, 10, 31, 14, 5, 9);

const Zone Zones[] = {
    {"America/New_York",
     {{"July", July, "07/03/09 10:05:08", {2009, 7, 3, 10, 5, 9, -240}},
      {"January", January, "01/15/09 09:05:08", {2009, 1, 15, 9, 5, 9, -300}},
      {"October 2006", Autumn2006, "10/31/06 09:05:08", {2006, 10, 31, 9, 5, 9, -300}}}},
    {"Europe/Berlin",
     {{"July", July, "07/03/09 16:05:08", {2009, 7, 3, 16, 5, 9, 120}},
      {"January", January, "01/15/09 15:05:08", {2009, 1, 15, 15, 5, 9, 60}},
      {"October 2006", Autumn2006, "10/31/06 15:05:08", {2006, 10, 31, 15, 5, 9, 60}}}},
    // 12:45 ahead in its winter, 13:45 in its summer, which spans the new year.
    {"Pacific/Chatham",
     {{"July", July, "07/04/09 02:50:08", {2009, 7, 4, 2, 50, 9, 765}},
      {"January", January, "01/16/09 03:50:08", {2009, 1, 16, 3, 50, 9, 825}},
      {"October 2006", Autumn2006, "11/01/06 03:50:08", {2006, 11, 1, 3, 50, 9, 825}}}},
};

const Zone* ZoneOfTheEnvironment() {
  const char* name = std::getenv("TZ");
  for (const Zone& zone : Zones) {
    if (name != nullptr && zone.Name == name)
      return &zone;
  }
  return nullptr;
}

TEST(LocalTime, AFilesTimeIsShownWithTheOffsetInForceAtItsDate) {
  const Zone* zone = ZoneOfTheEnvironment();
  ASSERT_NE(zone, nullptr) << "TZ names none of the zones of this test";
  const TempDir dir;
  for (const Season& season : zone->Seasons) {
    SCOPED_TRACE(season.Name);
    const std::string path = dir.Write(std::string(season.Name) + ".cal", CalibrationBytes().Bytes);
    SetModificationTime(path, season.Written);
    // As the desktop program's report shows it, and as the command line's.
    EXPECT_EQ(FileTimeText(path), season.Text);
    const LocalDateTime modified = ReadCalibrationFile(path).Modified;
    EXPECT_EQ(FileTimeText(modified), season.Text);
    const LocalDateTime& local = season.Local;
    EXPECT_EQ(std::vector<int>({modified.Year, modified.Month, modified.Day, modified.Hour,
                                modified.Minute, modified.Second, modified.UtcOffsetMinutes}),
              std::vector<int>({local.Year, local.Month, local.Day, local.Hour, local.Minute,
                                local.Second, local.UtcOffsetMinutes}));
  }
}

}  // namespace
