// trelvane-report --format json and csv.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/cli/cli_run.h"
#include "tests/report/rich_fixture.h"

namespace {

using namespace std::string_literals;

std::string Golden(const std::string& name) {
  std::ifstream in(std::string(CLI_GOLDEN_DIR) + "/" + name, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// The rich fixture with a truck name that holds a tab, a zero byte, a byte
// Windows-1252 leaves undefined and two it maps above Latin-1.
std::vector<std::uint8_t> RichBytes() {
  return RichFixture().Text(0x00B, "  Route 7\tPlow \x80\x81\xE9\0x"s).Bytes;
}

TEST(Export, TheRichFixtureGivesExactlyTheExpectedText) {
  const struct {
    const char* Format;
    const char* Golden;
  } cases[] = {
      {"json", "rich_materials.json"},
      {"csv", "rich_materials.csv"},
  };
  const CliRun run;
  run.Write("rich.cal", RichBytes());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Format);
    const ProcessResult result = run({"--format", c.Format, "--materials", "rich.cal"});
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Err, "");
    EXPECT_EQ(result.Out, Golden(c.Golden));
  }
}

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(separator, start)) != std::string::npos;
       start = end + separator.size())
    parts.push_back(text.substr(start, end - start));
  parts.push_back(text.substr(start));
  return parts;
}

// Without the materials, each file found is one entry of the main report's
// 88 fields, in the order given; a file not found has none and makes the
// status 1, and the output is still whole.
TEST(Export, EachFileFoundIsOneEntryInTheOrderGiven) {
  const CliRun run;
  run.Write("first.cal", CalibrationBytes().Text(0x00B, "One").Bytes);
  run.Write("short.cal", CalibrationBytes(100).Text(0x00B, "Two").Bytes);
  const std::vector<std::string> files = {"first.cal", "missing.cal", "short.cal"};
  const std::string notFound = "trelvane-report: File <missing.cal> not found\n";

  std::vector<std::string> arguments = {"--format=json"};
  arguments.insert(arguments.end(), files.begin(), files.end());
  ProcessResult result = run(arguments);
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Err, notFound);
  const nlohmann::json json = nlohmann::json::parse(result.Out);
  ASSERT_EQ(json.size(), 2u);
  const struct {
    const char* File;
    int Size;
    const char* TruckName;
  } entries[] = {{"first.cal", 2048, "One"}, {"short.cal", 100, "Two"}};
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(json[i]["file"], entries[i].File);
    EXPECT_EQ(json[i]["modified"], "2009-07-03T14:05:09+00:00");
    EXPECT_EQ(json[i]["size"], entries[i].Size);
    ASSERT_EQ(json[i]["fields"].size(), 88u);
    EXPECT_EQ(json[i]["fields"][0]["value"], entries[i].TruckName);
    EXPECT_EQ(json[i]["fields"][87]["label"], "Speedo Setting:  Pulses Per Mile");
  }

  arguments.front() = "--format=csv";
  result = run(arguments);
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Err, notFound);
  const std::vector<std::string> rows = Split(result.Out, "\r\n");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[3], "");  // after the last row's line end
  for (const std::string& row : rows) {
    if (!row.empty()) {
      EXPECT_EQ(Split(row, ",").size(), 90u) << row;
    }
  }
  EXPECT_EQ(rows[1].substr(0, 43), "first.cal,2009-07-03T14:05:09+00:00,One,No,");
  EXPECT_EQ(rows[2].substr(0, 43), "short.cal,2009-07-03T14:05:09+00:00,Two,No,");

  // Nothing found: an empty array, and the header alone.
  EXPECT_EQ(run({"--format=json", "missing.cal"}).Out, "[]\n");
  EXPECT_EQ(run({"--format=csv", "missing.cal"}).Out, rows[0] + "\r\n");
}

}  // namespace
