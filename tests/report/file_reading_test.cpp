// The read loop under the reads a system may give: short, interrupted,
// failing midway.

#include "report/file_reading.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// What one read gives: a count of bytes, an interruption, or an error.
struct Step {
  std::size_t Count = 0;
  bool Interrupted = false;
  const char* Error = nullptr;
};

TEST(ReadUpTo, TakesWhatEachReadGivesUntilTheRecordIsFull) {
  const struct {
    const char* Name;
    std::vector<Step> Reads;
    std::uint64_t FileSize;
    std::size_t Read;       // bytes read in all
    std::size_t ReadsMade;  // calls of the read function
    std::string Error;      // what the error says, if one is raised
  } cases[] = {
      {"one read", {{2048}}, 2048, 2048, 1, ""},
      {"short reads", {{1000}, {1000}, {48}}, 2048, 2048, 3, ""},
      {"interrupted reads", {{Step{0, true}}, {700}, {Step{0, true}}, {1348}}, 2048, 2048, 4, ""},
      {"the end before the record is full", {{100}, {0}}, 0, 100, 2, ""},
      {"a file known to end after 100 bytes", {{100}}, 100, 100, 1, ""},
      {"a larger file, read no further", {{2048}}, 5000, 2048, 1, ""},
      {"a read failing midway",
       {{1000}, {Step{0, false, "Input/output error"}}},
       2048,
       1000,
       2,
       "File <f.cal> could not be read: Input/output error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::array<std::uint8_t, 2048> buffer{};
    std::size_t made = 0;
    std::size_t total = 0;
    const auto read = [&](std::uint8_t* into, std::size_t room) {
      EXPECT_EQ(into, buffer.data() + total) << "each read goes on where the last one ended";
      EXPECT_EQ(room, buffer.size() - total);
      const Step step = made < c.Reads.size() ? c.Reads[made] : Step{};
      ++made;
      if (step.Error != nullptr)
        return ReadOutcome{0, false, std::string(step.Error)};
      total += step.Count;
      return ReadOutcome{step.Count, step.Interrupted, std::nullopt};
    };
    std::string error;
    std::size_t result = 0;
    try {
      result = ReadUpTo("f.cal", read, buffer.data(), buffer.size(), c.FileSize);
    } catch (const FileReadError& raised) {
      error = raised.what();
    }
    EXPECT_EQ(error, c.Error);
    if (c.Error.empty()) {
      EXPECT_EQ(result, c.Read);
    }
    EXPECT_EQ(total, c.Read);
    EXPECT_EQ(made, c.ReadsMade);
  }
}

}  // namespace
