#include "printing/save_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/printing/disk_state.h"
#include "tests/support/temp_dir.h"

namespace {

// The same cases for each platform's way of saving.
TEST(SaveFile, WritesTheWholeFileOrLeavesEverythingAsItWas) {
  const TempDir dir;
  std::ofstream(dir / "earlier.pdf") << "earlier";
  std::filesystem::create_directory(dir.Path / "reports");
  const std::string bytes(100000, 'x');

  const struct {
    std::string Name;
    std::error_condition Error;
  } cases[] = {
      {"new.pdf", {}},
      {"earlier.pdf", {}},
      {"missing/new.pdf", std::errc::no_such_file_or_directory},
      {"reports", make_error_code(SaveError::NotRegularFile).default_error_condition()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::map<std::string, std::string> expected = DiskState(dir.Path);
    if (!c.Error)
      expected[c.Name] = "file " + bytes;
    EXPECT_EQ(SaveFile(dir / c.Name, bytes).default_error_condition(), c.Error);
    EXPECT_EQ(DiskState(dir.Path), expected);
  }
}

}  // namespace
