#include <gtest/gtest.h>

#include "tests/support/calibration_bytes.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(ReportCliPosix, AFailedWriteIsAnError) {
  const TempDir dir;
  const std::string file = dir.Write("first.cal", CalibrationBytes().Bytes);
  const ProcessResult result = RunProcess(TRELVANE_REPORT, {file}, "/dev/full");
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Err, "trelvane-report: write error\n");
}

TEST(ReportCliPosix, NamesInMessagesCannotSteerTheTerminal) {
  // An escape sequence that would set the terminal's title, and an overlong "/".
  const TempDir dir;
  const ProcessResult result = RunProcess(TRELVANE_REPORT, {dir / "\x1B]0;x\x07\xC0\xAF.cal"});
  const std::string p = "\xE2\x96\xA1";  // the placeholder
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Err,
            "trelvane-report: File <" + (dir / "") + p + "]0;x" + p + p + p + ".cal> not found\n");
}

}  // namespace
