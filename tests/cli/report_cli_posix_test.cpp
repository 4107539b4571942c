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

}  // namespace
