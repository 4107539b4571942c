// trelvane-report --diff: the fields in which files differ from a reference.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/cli_run.h"
#include "tests/support/calibration_bytes.h"

namespace {

using namespace std::string_literals;

// The reference of the fleet: a few values set, the rest zero.
CalibrationBytes Reference() {
  // Each call builds a new image, so a test may change or shorten its own copy freely. What it
  // sets on top of these values must be all that tells its file from ref.cal.
  return CalibrationBytes()
      .Text(0x00B, "Plow")
      .U16(0x08C, 880)  // the spinner's maximum trim PWM, also its 3 Lane Blast PWM
      .Text(MaterialOffset(2), "Sand")
      .I32(0x518, 32000);
}

// The exit code is 0 for no difference, 1 for a difference and 2 for trouble, and equal files
// write nothing. With one file to compare, the lines carry no file name; with more, each line
// starts with it, even when one of the others is missing.
TEST(Diff, OneLinePerDifferingFieldInReportOrder) {
  const CliRun run;
  run.Write("ref.cal", Reference().Bytes);
  run.Write("same.cal", Reference().Bytes);
  // Bytes that no field covers.
  run.Write("ignored.cal", Reference().Text(0x000, "IGNORED").Text(0x298, "xyz").Bytes);
  // The report shows this one value under two labels, so a single change from 880 to 850 must give
  // two lines.
  run.Write("trim.cal", Reference().U16(0x08C, 850).Bytes);
  run.Write("dirovan.cal", Reference().U8(0x0A8, 1).Bytes);
  // Three sections read the same material slot, so this one value gives three lines. The prewet
  // section shows it with one decimal: a stored 25 reads 2.5 there and 25 in the other two.
  run.Write("rate.cal", Reference().U16(MaterialOffset(3) + 13, 25).Bytes);
  // The new name is as long as "Sand", so no letter of the old one is left behind it.
  run.Write("name.cal", Reference().Text(MaterialOffset(2), "Salt").Bytes);
  // The speedometer setting lies past the end of a short file.
  std::vector<std::uint8_t> shortFile = Reference().Bytes;
  // The setting sits at 0x518, which is byte 1304, so a cut to 1000 bytes drops it and it reads as
  // zero: 32000 -> 0. The other reference values lie before the cut and must give no line.
  shortFile.resize(1000);
  run.Write("short.cal", shortFile);
  // Bytes that the report shows alike as the placeholder, and a text that
  // spells one of them out.
  run.Write("control1.cal", Reference().Text(0x00B, "Plow\x01X").Bytes);
  // This name differs from that of control1.cal in the control byte alone. A hex escape in a C++
  // literal takes in every hex digit that follows; the X ends it here, where a letter from A to F
  // would become part of the byte.
  run.Write("control2.cal", Reference().Text(0x00B, "Plow\x02X").Bytes);
  // Only the byte that cannot be shown is spelt out, as \xad; 0xE9 in the same name still becomes
  // a UTF-8 letter, the bytes C3 A9.
  run.Write("soft-hyphen.cal", Reference().Text(0x00B, "Plow\xAD\xE9").Bytes);
  run.Write("undefined.cal", Reference().Text(0x00B, "Plow\x81\xE9").Bytes);
  // This name holds a real backslash followed by x01X. The comparison doubles that backslash, or
  // the name would print just like the one in control1.cal, which holds byte 1.
  run.Write("spelt-out.cal", Reference().Text(0x00B, "Plow\\x01X").Bytes);
  run.Write("no-break-space.cal", Reference().Text(0x00B, "Plow\xA0").Bytes);

  // Files[0] is the reference and the rest are compared with it, in the order given.
  const struct {
    std::vector<std::string> Files;
    int ExitCode;
    std::string Out;
    std::string Err;
  } cases[] = {
      {{"ref.cal", "same.cal"}, 0, "", ""},
      {{"ref.cal", "ignored.cal"}, 0, "", ""},
      {{"ref.cal", "dirovan.cal"}, 1, "Spinner / Dirovan: No -> Yes\n", ""},
      {{"ref.cal", "trim.cal"},
       1,
       "Spinner / Maximum Trim PWM: 880 -> 850\n"
       "Spinner / 3 Lane Blast PWM: 880 -> 850\n",
       ""},
      {{"ref.cal", "rate.cal"},
       1,
       "Granular 3 / Minimum Rate: 0 -> 25\n"
       "Prewet material 3 / Minimum Rate: 0.0 -> 2.5\n"
       "Anti-Ice material 3 / Minimum Rate: 0 -> 25\n",
       ""},
      {{"ref.cal", "name.cal"},
       1,
       "Granular 2 / Name: Sand -> Salt\n"
       "Prewet material 2 / Name: Sand -> Salt\n"
       "Anti-Ice material 2 / Name: Sand -> Salt\n",
       ""},
      {{"ref.cal", "short.cal"}, 1, "Speedo / Speedo Setting:  Pulses Per Mile: 32000 -> 0\n", ""},
      {{"control1.cal", "control2.cal"}, 1, "Truck / Truck Name: Plow\\x01X -> Plow\\x02X\n", ""},
      {{"soft-hyphen.cal", "undefined.cal"},
       1,
       "Truck / Truck Name: Plow\\xad\xC3\xA9 -> Plow\\x81\xC3\xA9\n",
       ""},
      {{"ref.cal", "no-break-space.cal"}, 1, "Truck / Truck Name: Plow -> Plow\\xa0\n", ""},
      {{"spelt-out.cal", "control1.cal"},
       1,
       "Truck / Truck Name: Plow\\\\x01X -> Plow\\x01X\n",
       ""},
      // Several files: each line names its file as given.
      {{"ref.cal", "trim.cal", "same.cal", "./dirovan.cal"},
       1,
       "trim.cal: Spinner / Maximum Trim PWM: 880 -> 850\n"
       "trim.cal: Spinner / 3 Lane Blast PWM: 880 -> 850\n"
       "./dirovan.cal: Spinner / Dirovan: No -> Yes\n",
       ""},
      // Trouble outweighs a difference; the other files are still compared.
      {{"ref.cal", "missing.cal", "dirovan.cal"},
       2,
       "dirovan.cal: Spinner / Dirovan: No -> Yes\n",
       "trelvane-report: File <missing.cal> not found\n"},
      {{"missing.cal", "ref.cal"}, 2, "", "trelvane-report: File <missing.cal> not found\n"},
      {{"ref.cal", "."}, 2, "", "trelvane-report: File <.> not found\n"},
  };
  for (const auto& c : cases) {
    // Each case needs at least two files, since the second one names it here.
    SCOPED_TRACE(c.Files[1]);
    ExpectRun(run, {"--diff"}, c.Files, {c.ExitCode, c.Out, c.Err});
  }
}

// Standard output must stay valid JSON when files are missing. Without a reference nothing can be
// compared, so the array is empty; a missing file among the others just has no entry.
TEST(Diff, JsonIsOneDocumentWhateverFails) {
  const CliRun run;
  run.Write("ref.cal", Reference().Bytes);
  run.Write("b.cal", Reference().U16(0x08C, 850).Bytes);
  const std::string notFound = "trelvane-report: File <missing.cal> not found\n";
  // Where both names are missing.cal, a single message is expected: after a missing reference the
  // other files are not reported.
  const struct {
    std::vector<std::string> Files;
    std::string Out;
    std::string Err;
  } cases[] = {
      {{"missing.cal", "ref.cal"}, "[]\n", notFound},
      {{"missing.cal", "missing.cal"}, "[]\n", notFound},
      {{".", "ref.cal"}, "[]\n", "trelvane-report: File <.> not found\n"},
      {{"ref.cal", "missing.cal"}, "[]\n", notFound},
      {{"ref.cal", "missing.cal", "ref.cal"},
       "[\n  {\"reference\":\"ref.cal\",\"file\":\"ref.cal\",\"fields\":[]}\n]\n",
       notFound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Files[0] + " " + c.Files[1]);
    // The exit code is 2 throughout, also where ref.cal was compared with itself and found equal.
    ExpectRun(run, {"--diff", "--format=json"}, c.Files, {2, c.Out, c.Err});
  }
}

TEST(Diff, JsonGivesTheSameAsData) {
  const CliRun run;
  run.Write("ref.cal", Reference().Bytes);
  run.Write("same.cal", Reference().Bytes);
  run.Write("b.cal", Reference().U16(0x08C, 850).Text(MaterialOffset(2), "Sa\x01\xE9").Bytes);
  // The equal file keeps an entry with an empty field list, though the text form would write
  // nothing for it. One differing file is enough for exit code 1.
  const ProcessResult result = run({"--diff", "--format=json", "ref.cal", "b.cal", "same.cal"});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Err, "");
  // The whole text is compared, which also fixes the key order and the line layout. Values are
  // strings as the report displays them, while the slot is a number and appears only in the
  // material sections.
  EXPECT_EQ(
      result.Out,
      "[\n"
      "  {\"reference\":\"ref.cal\",\"file\":\"b.cal\",\"fields\":[\n"
      "    {\"section\":\"Spinner\",\"label\":\"Maximum Trim PWM\",\"from\":\"880\","
      "\"to\":\"850\"},\n"
      "    {\"section\":\"Spinner\",\"label\":\"3 Lane Blast PWM\",\"from\":\"880\","
      "\"to\":\"850\"},\n"
      "    {\"section\":\"Granular\",\"slot\":2,\"label\":\"Name\",\"from\":\"Sand\","
      "\"to\":\"Sa\\u0001\xC3\xA9\"},\n"
      "    {\"section\":\"Prewet material\",\"slot\":2,\"label\":\"Name\",\"from\":\"Sand\","
      "\"to\":\"Sa\\u0001\xC3\xA9\"},\n"
      "    {\"section\":\"Anti-Ice material\",\"slot\":2,\"label\":\"Name\",\"from\":\"Sand\","
      "\"to\":\"Sa\\u0001\xC3\xA9\"}\n"
      "  ]},\n"
      "  {\"reference\":\"ref.cal\",\"file\":\"same.cal\",\"fields\":[]}\n"
      "]\n");
}

}  // namespace
