/*
 * Checks that a path which cannot be read makes ReadCalibrationRecord throw a FileReadError whose
 * text gives the path and the reason, for missing, non-regular and locked files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "report/calibration_record.h"
#include "report/file_reading.h"
#include "tests/support/calibration_bytes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace {

TEST(ReadCalibrationRecord, AnUnreadableNameRaisesAnErrorNamingThePath) {
  const TempDir dir;
  const std::string fifo = dir / "fifo.cal";
  // By default, opening a FIFO for reading waits for a writer, and this one has none, so a reader
  // that opened it that way would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string Path;
    std::string Message;
  } cases[] = {
      {dir / "missing.cal",
       "File <" + (dir / "missing.cal") + "> could not be read: No such file or directory"},
      {dir.Path.string(), "File <" + dir.Path.string() + "> could not be read: not a regular file"},
      {fifo, "File <" + fifo + "> could not be read: not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path);
    try {
      ReadCalibrationRecord(c.Path);
      ADD_FAILURE() << "no error";
    } catch (const FileReadError& error) {
      EXPECT_EQ(error.what(), c.Message);
    }
  }
}

TEST(ReadCalibrationRecord, AFileWithoutReadPermissionRaisesAnError) {
  const TempDir dir;
  // The other user must be able to search the directory, or the open would be denied there and the
  // file's own mode would go untested.
  ASSERT_EQ(::chmod(dir.Path.c_str(), 0755), 0);
  const std::string path = dir.Write("locked.cal", CalibrationBytes().Bytes);
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  // Permission bits do not stop root, so the read is tried as an ordinary user.
  const bool refused = RunAsUnprivilegedUser([&] {
    try {
      ReadCalibrationRecord(path);
    } catch (const FileReadError& error) {
      return error.what() == "File <" + path + "> could not be read: Permission denied";
    }
    return false;
  });
  EXPECT_TRUE(refused);
}

}  // namespace
