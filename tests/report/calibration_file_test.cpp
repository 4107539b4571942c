#include "report/calibration_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "report/file_reading.h"
#include "tests/support/calibration_bytes.h"
#include "tests/support/temp_dir.h"

// These tests run with TZ=UTC, so local time is the stored time.
namespace {

TEST(ReadCalibrationFile, GivesTheRecordWithTheSizeAndTimeOfTheOpenFile) {
  const TempDir dir;
  const struct {
    std::string Name;
    CalibrationBytes Bytes;
    std::int64_t Time;
    LocalDateTime Modified;
    std::uint16_t LogInterval;  // at 0x02E
    std::uint8_t LastByte;      // at 0x7FF
  } cases[] = {
      {"empty.cal", CalibrationBytes(0), Utc(2009, 7, 3, 14, 5, 9), {2009, 7, 3, 14, 5, 9}, 0, 0},
      {"short.cal",
       CalibrationBytes(100).U16(0x02E, 9029),
       Utc(1980, 1, 1, 0, 0, 0),
       {1980, 1, 1, 0, 0, 0},
       9029,
       0},
      // Bytes past the record are counted in the size but never read.
      {"long.cal",
       CalibrationBytes(3000).U8(0x7FF, 0x77).U8(0x800, 0xFF),
       Utc(2107, 12, 31, 23, 59, 59),
       {2107, 12, 31, 23, 59, 59},
       0,
       0x77},
      // The time as the file has it, even outside the years of the report's date text.
      {"old.cal",
       CalibrationBytes(),
       Utc(1979, 12, 31, 23, 59, 59),
       {1979, 12, 31, 23, 59, 59},
       0,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = dir.Write(c.Name, c.Bytes.Bytes);
    SetModificationTime(path, c.Time);
    const CalibrationFile file = ReadCalibrationFile(path);
    EXPECT_EQ(file.Size, c.Bytes.Bytes.size());
    EXPECT_EQ(file.Record.LogInterval(), c.LogInterval);
    EXPECT_EQ(file.Record.Data().back(), c.LastByte);
    const LocalDateTime& t = file.Modified;
    EXPECT_EQ((std::array{t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second, t.UtcOffsetMinutes}),
              (std::array{c.Modified.Year, c.Modified.Month, c.Modified.Day, c.Modified.Hour,
                          c.Modified.Minute, c.Modified.Second, 0}));
  }
}

TEST(ReadCalibrationFile, ANameWithoutAFileFailsAsItsTimeWould) {
  const TempDir dir;
  std::filesystem::create_directory(dir / "sub.cal");
  for (const std::string& path : {dir / "missing.cal", dir / "sub.cal"}) {
    SCOPED_TRACE(path);
    EXPECT_THROW(ReadCalibrationFile(path), DateEncodeError);
  }
}

}  // namespace
