#include "printing/save_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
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

  // The failure as the user is told it, in the same words on every system.
  const struct {
    std::string Name;
    std::error_condition Error;
    std::string Text;  // %s for the path
  } cases[] = {
      {"new.pdf", {}, ""},
      {"earlier.pdf", {}, ""},
      {"missing/new.pdf", std::errc::no_such_file_or_directory,
       "cannot write '%s': No such file or directory"},
      {"reports", make_error_code(SaveError::NotRegularFile).default_error_condition(),
       "'%s' is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = dir / c.Name;
    std::map<std::string, std::string> expected = DiskState(dir.Path);
    if (!c.Error)
      expected[c.Name] = "file " + bytes;
    const std::error_code error = SaveFile(path, bytes);
    EXPECT_EQ(error.default_error_condition(), c.Error);
    if (error) {
      std::string text = c.Text;
      text.replace(text.find("%s"), 2, path);
      EXPECT_EQ(SaveFailureText(path, error), text);
    }
    EXPECT_EQ(DiskState(dir.Path), expected);
  }
}

// Content made as it is written: in pieces, or cut short by the maker's own
// failure or exception, which leaves the file as it was and no temporary.
TEST(SaveFile, TakesContentAsItIsMadeOrNoneOfIt) {
  const TempDir dir;
  const std::string target = dir / "earlier.pdf";
  std::ofstream(target) << "earlier";
  const std::string piece(70000, 'y');
  const auto twoPieces = [&piece](SaveSink& sink) {
    if (const std::error_code error = sink.Write(piece))
      return error;
    return sink.Write(piece);
  };
  const auto refusal = [&piece](SaveSink& sink) {
    sink.Write(piece);
    return std::make_error_code(std::errc::operation_canceled);
  };
  const auto exception = [&piece](SaveSink& sink) -> std::error_code {
    sink.Write(piece);
    throw std::runtime_error("the job failed");
  };

  const struct {
    const char* Name;
    SaveProducer Produce;
    std::error_condition Error;
    bool Throws;
  } cases[] = {
      {"in pieces", twoPieces, {}, false},
      {"refused by the maker", refusal, std::errc::operation_canceled, false},
      {"maker throws", exception, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::map<std::string, std::string> expected = DiskState(dir.Path);
    if (!c.Error && !c.Throws)
      expected["earlier.pdf"] = "file " + piece + piece;
    if (c.Throws) {
      EXPECT_THROW(SaveFile(target, c.Produce), std::runtime_error);
    } else {
      EXPECT_EQ(SaveFile(target, c.Produce).default_error_condition(), c.Error);
    }
    EXPECT_EQ(DiskState(dir.Path), expected);
  }
}

}  // namespace
