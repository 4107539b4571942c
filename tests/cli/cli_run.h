#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

// The current directory for a scope.
class InDirectory {
 public:
  explicit InDirectory(const std::filesystem::path& directory)
      : Previous(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
  }
  ~InDirectory() { std::filesystem::current_path(Previous); }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  std::filesystem::path Previous;
};

// trelvane-report run on files of a directory of its own, named as a user in
// that directory names them, so that the output is the same on every platform.
class CliRun {
 public:
  // Made absolute before the current directory changes.
  const std::string Program = std::filesystem::absolute(TRELVANE_REPORT).string();

  // Writes a file of the directory; its time is 2009-07-03 14:05:09 UTC, an
  // odd second.
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    SetModificationTime(Dir.Write(name, bytes), Utc(2009, 7, 3, 14, 5, 9));
    return name;
  }

  ProcessResult operator()(const std::vector<std::string>& arguments) const {
    const InDirectory here(Dir.Path);
    return RunProcess(Program, arguments);
  }

  TempDir Dir;
};

// What a run gives: its exit status, standard output and standard error.
struct ExpectedRun {
  int ExitCode;
  std::string Out;
  std::string Err;
};

// Runs the command with the options followed by the files, and checks all
// that it gives.
inline void ExpectRun(const CliRun& run, std::vector<std::string> options,
                      const std::vector<std::string>& files, const ExpectedRun& expected) {
  options.insert(options.end(), files.begin(), files.end());
  const ProcessResult result = run(options);
  EXPECT_EQ(result.ExitCode, expected.ExitCode);
  EXPECT_EQ(result.Out, expected.Out);
  EXPECT_EQ(result.Err, expected.Err);
}
