#include <gtest/gtest.h>

#include <filesystem>

#include "report/file_info.h"
#include "tests/support/temp_dir.h"

// These tests run with TZ=UTC, so local time is the stored time.
namespace {

TEST(FileInfoWindows, OnlyAnExistingFileWithoutWildcardsCounts) {
  const TempDir dir;
  const std::string plain = dir.Write("a.cal", {1, 2, 3});
  SetModificationTime(plain, Utc(2009, 7, 3, 14, 5, 8));
  std::filesystem::create_directory(dir / "sub.cal");

  const struct {
    std::string Name;
    bool Expected;
  } cases[] = {
      {plain, true},
      {dir / "A.CAL", true},   // names are compared without case
      {dir / "*.cal", false},  // matches a.cal, and is refused for its wildcard
      {dir / "a?cal", false},
      {dir / "?.cal", false},
      {dir / "*.none", false},
      {dir / "missing.cal", false},
      {dir / "sub.cal", false},
      {dir.Path.string(), false},
      {dir.Path.string() + "\\", false},
      {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsPlainExistingFile(c.Name), c.Expected) << c.Name;
}

TEST(FileInfoWindows, TheLookupTakesWildcardsAndDirectoriesFail) {
  const TempDir dir;
  const std::string plain = dir.Write("a.cal", {});
  SetModificationTime(plain, Utc(2009, 7, 3, 14, 5, 8));
  std::filesystem::create_directory(dir / "sub");

  // The lookup finds the first match of a wildcard; only the name test refuses it.
  EXPECT_EQ(FileTimeText(dir / "*.cal"), "07/03/09 14:05:08");
  EXPECT_THROW(FileTimeText(dir / "sub"), DateEncodeError);
  EXPECT_THROW(FileTimeText(dir / "*.none"), DateEncodeError);
}

}  // namespace
