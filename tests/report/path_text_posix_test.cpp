/*
 * Checks on POSIX how a path is split after its last '/', and how the file name is converted for
 * the report.
 */
#include "report/path_text.h"

#include <gtest/gtest.h>

namespace {

// A path without a slash gives "/" as its directory, not an empty text; one ending in a slash
// gives an empty file name.
TEST(PathText, FileNameAndDirectoryOnPosix) {
  const struct {
    const char* Path;
    const char* FileName;
    const char* Directory;
  } cases[] = {
      {"/home/tech/cal/Truck 12.cal", "Truck 12.cal", "/home/tech/cal/"},
      {"/Truck.cal", "Truck.cal", "/"},
      {"relative/a:b.cal", "a:b.cal", "relative/"},  // ':' is an ordinary character here
      {"plain.cal", "plain.cal", "/"},
      {"/dir/", "", "/dir/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileNameOfPath(c.Path), c.FileName) << c.Path;
    EXPECT_EQ(DirectoryOfPath(c.Path), c.Directory) << c.Path;
  }
}

// A name that is not valid UTF-8 passes through byte for byte.
TEST(PathText, ReportFileNameOnPosixIsTheCodePagesWhereTheNameIsUtf8) {
  const struct {
    const char* Path;
    const char* Shown;
  } cases[] = {
      {"/cal/M\xC3\xBCller \xE2\x82\xAC.cal", "M\xFCller \x80.cal"},
      {"/cal/bad \xFC.cal", "bad \xFC.cal"},
      {"/cal/\xC1\x81\xC0\xAF.cal", "\xC1\x81\xC0\xAF.cal"},  // overlong: no "A/"
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReportFileName(c.Path), c.Shown) << c.Path;
}

}  // namespace
