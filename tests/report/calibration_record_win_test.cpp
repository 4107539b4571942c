#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "report/calibration_record.h"
#include "report/file_reading.h"
#include "report/windows_error_text_win.h"
#include "tests/support/calibration_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

// A handle of the test's own on a file, closed when this goes.
class OpenFile {
 public:
  OpenFile(const std::string& path, DWORD access, DWORD sharing)
      : Handle(::CreateFileA(path.c_str(), access, sharing, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~OpenFile() {
    if (Handle != INVALID_HANDLE_VALUE)
      ::CloseHandle(Handle);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  HANDLE Handle;
};

TEST(ReadCalibrationRecordWindows, ReadsAFileThatAnotherProgramHoldsOpenForWriting) {
  const TempDir dir;
  const std::string path = dir.Write("live.cal", {});
  // A controller program writing the file lets others read it meanwhile.
  const OpenFile writer(path, GENERIC_WRITE, FILE_SHARE_READ);
  ASSERT_NE(writer.Handle, INVALID_HANDLE_VALUE);
  const std::vector<std::uint8_t> bytes = CalibrationBytes(100).U8(0x008, 1).U16(0x02E, 9029).Bytes;
  DWORD written = 0;
  ASSERT_TRUE(::WriteFile(writer.Handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                          nullptr));

  const CalibrationRecord record = ReadCalibrationRecord(path);
  EXPECT_EQ(record.Metric(), 1);
  EXPECT_EQ(record.LogInterval(), 9029);
  EXPECT_EQ(record.DefaultPwmtPerPound(), 0);  // past the 100 bytes written
}

TEST(ReadCalibrationRecordWindows, AnUnreadableNameRaisesTheSystemsReason) {
  const TempDir dir;
  const std::string locked = dir.Write("locked.cal", CalibrationBytes().Bytes);
  const OpenFile exclusive(locked, GENERIC_READ, 0);
  ASSERT_NE(exclusive.Handle, INVALID_HANDLE_VALUE);
  std::filesystem::create_directory(dir / "sub.cal");

  // In the words the POSIX build uses where it meets the same cause, in the
  // system's own otherwise.
  const struct {
    std::string Path;
    std::string Reason;
  } cases[] = {
      {dir / "missing.cal", "No such file or directory"},
      {dir / "sub.cal", "Permission denied"},
      {locked, WindowsErrorText(ERROR_SHARING_VIOLATION)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path);
    try {
      ReadCalibrationRecord(c.Path);
      ADD_FAILURE() << "no error";
    } catch (const FileReadError& error) {
      EXPECT_EQ(error.what(), "File <" + c.Path + "> could not be read: " + c.Reason);
    }
  }
}

}  // namespace
