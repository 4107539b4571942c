/*
 * Checks the same path functions with Windows paths, where the backslash divides the parts and the
 * directory keeps its trailing one.
 */
#include <gtest/gtest.h>

#include "report/path_text.h"

namespace {

// A bare name gives "\" as its directory, and a path ending in a backslash gives an empty file
// name.
TEST(PathText, FileNameAndDirectoryOnWindows) {
  const struct {
    const char* Path;
    const char* FileName;
    const char* Directory;
  } cases[] = {
      {"C:\\Cal\\Truck 12.cal", "Truck 12.cal", "C:\\Cal\\"},
      {"C:\\Truck.cal", "Truck.cal", "C:\\"},
      {"\\\\server\\share\\cal\\a.cal", "a.cal", "\\\\server\\share\\cal\\"},
      {"relative\\b.cal", "b.cal", "relative\\"},
      {"C:\\Cal\\", "", "C:\\Cal\\"},
      {"plain.cal", "plain.cal", "\\"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileNameOfPath(c.Path), c.FileName) << c.Path;
    EXPECT_EQ(DirectoryOfPath(c.Path), c.Directory) << c.Path;
  }
  // Names are UTF-8 inside the program; the report shows them in its code page.
  EXPECT_EQ(ReportFileName("C:\\Cal\\M\xC3\xBCller.cal"), "M\xFCller.cal");
}

}  // namespace
