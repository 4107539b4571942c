#include <windows.h>

#include <io.h>

#include <algorithm>
#include <cstdlib>

#include "options/checked_output.h"
#include "report/windows_error_text_win.h"

// The bytes go to the stream's handle as they are, past the C library: it
// takes the reason of a failed write for itself and says "Invalid argument"
// for a write that the disk took only part of. A write that takes fewer
// bytes than it was given is followed by one that says why it stopped.
bool CheckedOutput::Write(std::string_view bytes) {
  if (FailureCode != 0)
    return false;
  if (std::fflush(Stream) != 0) {
    Fail();
    return false;
  }
  const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(Stream)));
  // A stream without a handle (-1), or one never opened (-2): a closed one.
  if (handle == INVALID_HANDLE_VALUE || handle == reinterpret_cast<HANDLE>(-2)) {
    FailureCode = ERROR_INVALID_HANDLE;
    return false;
  }
  while (!bytes.empty()) {
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
    DWORD written = 0;
    if (!::WriteFile(handle, bytes.data(), chunk, &written, nullptr)) {
      FailureCode = static_cast<int>(::GetLastError());
      return false;
    }
    if (written == 0) {
      FailureCode = ERROR_WRITE_FAULT;
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

void CheckedOutput::Fail() {
  // The C library keeps the system's reason beside errno; a stream that
  // fails without saying why still failed.
  FailureCode = _doserrno != 0 ? static_cast<int>(_doserrno) : ERROR_WRITE_FAULT;
}

bool CheckedOutput::Close() {
  _doserrno = 0;
  if (FailureCode == 0 && std::fflush(Stream) != 0)
    Fail();
  _doserrno = 0;
  if (std::fclose(Stream) != 0 && FailureCode == 0)
    Fail();
  return FailureCode == 0;
}

std::string CheckedOutput::Error() const {
  return WindowsErrorText(static_cast<unsigned long>(FailureCode));
}
