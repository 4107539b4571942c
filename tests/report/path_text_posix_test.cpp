#include "report/path_text.h"

#include <gtest/gtest.h>

namespace {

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

}  // namespace
