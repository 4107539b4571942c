/*
 * Runs ShowCalibrationFile on files that need POSIX calls or names: a UTF-8 name, a FIFO and a
 * file without read permission. The failing cases use RecordingLineList to show that the error
 * comes before an update is begun, so the list stays untouched.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "report/file_reading.h"
#include "report/report_composition.h"
#include "report/text_format.h"
#include "tests/report/recording_line_list.h"
#include "tests/support/calibration_bytes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

// These tests run with TZ=UTC and LC_ALL=C.
namespace {

constexpr std::int64_t July3rd2009At140509 = 1246629909;  // 2009-07-03 14:05:09 UTC

TEST(ShowCalibrationFile, AUtf8FileNameIsShownInTheReportCodePage) {
  const TempDir dir;
  const std::string path = dir.Write("M\xC3\xBCller.cal", CalibrationBytes().Bytes);
  SetModificationTime(path, July3rd2009At140509);
  VectorLineList lines;
  ShowCalibrationFile(path, false, lines);
  EXPECT_EQ(lines.Lines[0],
            PadRight(40, "File Name: M\xFCller.cal") + PadLeft(30, "07/03/09 14:05:08"));
}

TEST(ShowCalibrationFile, AFifoIsNoFileAndAddsNoLine) {
  const TempDir dir;
  // Opening a FIFO for reading waits for a writer, so the date error must come before such an open
  // or the test would hang.
  ASSERT_EQ(::mkfifo((dir / "fifo.cal").c_str(), 0600), 0);
  RecordingLineList lines;
  try {
    ShowCalibrationFile(dir / "fifo.cal", true, lines);
    ADD_FAILURE() << "no error";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "Invalid argument to date encode");
  }
  EXPECT_EQ(lines.Begins, 0);
  EXPECT_TRUE(lines.Lines.empty());
}

TEST(ShowCalibrationFile, AnUnreadableFileRaisesTheReadErrorAndAddsNoLine) {
  const TempDir dir;
  // Other users need search permission on the directory, or they could not reach the file whose
  // own mode is under test.
  ASSERT_EQ(::chmod(dir.Path.c_str(), 0755), 0);
  const std::string path = dir.Write("locked.cal", CalibrationBytes().Bytes);
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  // Root may read a file of mode 0, so the refusal shows only under an ordinary user. The checks
  // are folded into the returned bool.
  const bool refused = RunAsUnprivilegedUser([&] {
    RecordingLineList lines;
    try {
      ShowCalibrationFile(path, false, lines);
    } catch (const FileReadError& error) {
      return lines.Begins == 0 && lines.Lines.empty() &&
             error.what() == "File <" + path + "> could not be read: Permission denied";
    }
    // Reached when no error was raised, which counts as a failure.
    return false;
  });
  EXPECT_TRUE(refused);
}

}  // namespace
