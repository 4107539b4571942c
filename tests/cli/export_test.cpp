// trelvane-report --format json and csv.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"
#include "tests/cli/json_tree.h"
#include "tests/report/rich_fixture.h"
#include "tests/support/sample_files.h"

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

// The record the command reads from a file's bytes.
CalibrationRecord RecordOf(const std::vector<std::uint8_t>& bytes) {
  std::array<std::uint8_t, CalibrationRecord::Size> image{};
  std::copy_n(bytes.begin(), std::min(bytes.size(), image.size()), image.begin());
  return CalibrationRecord(image);
}

std::string JsonArray(const std::vector<std::string>& elements) {
  if (elements.empty())
    return "[]\n";
  std::string text = "[";
  for (const std::string& element : elements)
    text.append(&element == &elements.front() ? "\n  " : ",\n  ").append(element);
  return text.append("\n]\n");
}

// Where two long texts part, with the text around it; empty when they are the same.
std::string Difference(const std::string& actual, const std::string& expected) {
  if (actual == expected)
    return "";
  const auto parting =
      std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  const std::size_t at = static_cast<std::size_t>(parting.first - actual.begin());
  const std::size_t from = at < 80 ? 0 : at - 80;
  return "at byte " + std::to_string(at) + ":\n  written:  " + actual.substr(from, 160) +
         "\n  expected: " + expected.substr(from, 160);
}

// The command writes its JSON as it goes, in the bytes of the nlohmann-json
// tree it once built: held to them on the generated cases and on thousands
// of random files, which bring every byte into every text and every kind of
// value to its edges. The generated cases and the first random files are
// compared in every mode (the report with and without materials, the
// comparison); the rest in the main report, whose fields hold the texts of
// the record and every kind of value.
TEST(Export, JsonIsTheTreeDumpByteForByte) {
  const CliRun run;
  struct File {
    std::string Name;
    std::vector<std::uint8_t> Bytes;
  };
  std::vector<File> files = {
      {"rich.cal", RichBytes()},
      {"zero.cal", CalibrationBytes().Bytes},
      {"short.cal", CalibrationBytes(100).Text(0x00B, "\"Short\"\\").Bytes},
      {"long.cal", CalibrationBytes(3000).U8(0x008, 1).Bytes},
  };
  for (const SampleFile& sample : SampleFiles())
    files.push_back({sample.Name, sample.Bytes});
  constexpr std::size_t InEveryMode = 200;  // random files
  const std::size_t everyModeEnd = files.size() + InEveryMode;
  std::mt19937 random(23);
  std::uniform_int_distribution<int> anyByte(0, 255);
  for (int n = 0; n < 2000; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "r%04d.cal", n);
    File& file = files.emplace_back(File{name, std::vector<std::uint8_t>(2048)});
    for (std::uint8_t& byte : file.Bytes)
      byte = static_cast<std::uint8_t>(anyByte(random));
  }
  const std::string modified = "2009-07-03T14:05:09+00:00";
  const std::vector<ReportField> referenceFields = ReportFields(RecordOf(files[0].Bytes), true);

  const auto output = [&run](std::vector<std::string> arguments,
                             const std::vector<std::string>& names) {
    arguments.insert(arguments.end(), names.begin(), names.end());
    const ProcessResult result = run(arguments);
    EXPECT_EQ(result.Err, "");
    return result.Out;
  };
  // In batches, so that a command line stays within Windows' limit.
  constexpr std::size_t Batch = 500;
  for (std::size_t first = 0; first < files.size(); first += Batch) {
    SCOPED_TRACE("files from " + files[first].Name);
    std::vector<std::string> names;
    std::vector<std::string> mainReports;
    std::vector<std::string> everyModeNames;
    std::vector<std::string> reports;
    std::vector<std::string> differences;
    for (std::size_t i = first; i < std::min(first + Batch, files.size()); ++i) {
      const File& file = files[i];
      run.Write(file.Name, file.Bytes);
      names.push_back(file.Name);
      const CalibrationRecord record = RecordOf(file.Bytes);
      mainReports.push_back(
          JsonTree::Report(file.Name, modified, file.Bytes.size(), ReportFields(record, false)));
      if (i >= everyModeEnd)
        continue;
      const std::vector<ReportField> fields = ReportFields(record, true);
      everyModeNames.push_back(file.Name);
      reports.push_back(JsonTree::Report(file.Name, modified, file.Bytes.size(), fields));
      differences.push_back(
          JsonTree::Differences(files[0].Name, file.Name, referenceFields, fields));
    }
    EXPECT_EQ(Difference(output({"--format=json"}, names), JsonArray(mainReports)), "");
    if (everyModeNames.empty())
      continue;
    EXPECT_EQ(
        Difference(output({"--format=json", "--materials"}, everyModeNames), JsonArray(reports)),
        "");
    EXPECT_EQ(Difference(output({"--format=json", "--diff", files[0].Name}, everyModeNames),
                         JsonArray(differences)),
              "");
  }
}

}  // namespace
