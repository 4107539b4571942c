// trelvane-report --check: what makes a report untrustworthy.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/cli_run.h"
#include "tests/support/calibration_bytes.h"

namespace {

using namespace std::string_literals;

// Findings go to standard output and leave exit status 1; a file that is not found goes to
// standard error and makes it 2, while the files after it are still checked. With nothing to tell,
// both streams stay empty and the status is 0.
TEST(Check, OneLinePerFindingAndDiffsExitStatus) {
  const CliRun run;
  const std::string p = "\xE2\x96\xA1";
  // The stored values 1 and 2 have entries, while one more of each, in tables.cal, has none. The
  // byte 0xE9 is no finding either.
  run.Write("clean.cal",
            CalibrationBytes().Text(0x00B, " \x01Plow 7\xE9\x01 ").U8(0x008, 1).U8(0x029, 2).Bytes);
  // The sizes lie on either side of 2048: 2048 - 100 = 1948 bytes missing, 3000 - 2048 = 952 left
  // over.
  run.Write("short.cal", CalibrationBytes(100).Bytes);
  run.Write("long.cal", CalibrationBytes(3000).Bytes);
  run.Write("empty.cal", {});
  run.Write("tables.cal", CalibrationBytes().U8(0x008, 2).U8(0x029, 3).U8(0x06B, 255).Bytes);
  // The s suffix keeps the text beyond its zero byte, and the literal is split there because "\07"
  // would be read as a single octal escape.
  run.Write("texts.cal", CalibrationBytes()
                             .Text(0x00B,
                                   "Plow\0"
                                   "7\t8"s)
                             .Text(0x51C, "10.0.0.1\x81")
                             .Text(MaterialOffset(4),
                                   "Sa\x7F"
                                   "lt")
                             .Bytes);

  const struct {
    std::vector<std::string> Files;
    int ExitCode;
    std::string Out;
    std::string Err;
  } cases[] = {
      // Controls at either end are trimmed away and hide nothing.
      {{"clean.cal"}, 0, "", ""},
      {{"short.cal", "long.cal", "empty.cal"},
       1,
       "short.cal: size is 100 bytes, not 2048: the missing 1948 read as zero\n"
       "long.cal: size is 3000 bytes, not 2048: the last 952 are not read\n"
       "empty.cal: size is 0 bytes, not 2048: the missing 2048 read as zero\n",
       ""},
      {{"tables.cal"},
       1,
       "tables.cal: System / Metric: stored value 2 has no entry, shown as Unknown (2)\n"
       "tables.cal: System / Blast Mode: stored value 3 has no entry, shown as Unknown (3)\n"
       "tables.cal: Auger / Auger Rate In Pounds Per: stored value 255 has no entry, shown as "
       "Unknown (255)\n",
       ""},
      // A material's name stands in three sections and is told once.
      {{"texts.cal"},
       1,
       "texts.cal: Truck / Truck Name: bytes the report shows as " + p + ": 0x00 0x09\n" +
           "texts.cal: System / IP Address: bytes the report shows as " + p + ": 0x81\n" +
           "texts.cal: Granular 4 / Name: bytes the report shows as " + p + ": 0x7F\n",
       ""},
      {{"clean.cal", "missing.cal", "short.cal"},
       2,
       "short.cal: size is 100 bytes, not 2048: the missing 1948 read as zero\n",
       "trelvane-report: File <missing.cal> not found\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Files.front());
    // Both streams are compared whole, so an extra or reordered line fails as well.
    ExpectRun(run, {"--check"}, c.Files, {c.ExitCode, c.Out, c.Err});
  }
}

}  // namespace
