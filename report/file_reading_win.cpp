/*
 * Implements InputFile with Win32 handles. The constructor stores either the handle or the error
 * text and does not throw on a failed open, so callers ask IsOpen before Facts or ReadHead.
 * ReadHead only wraps ReadFile as a ReadOutcome and leaves looping and throwing to ReadUpTo.
 */
#include <windows.h>

#include "report/file_reading.h"
#include "report/wide_text_win.h"
#include "report/windows_error_text_win.h"

namespace {

HANDLE HandleOf(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

// FILETIME counts 100-nanosecond steps since 1601-01-01 UTC.
std::int64_t UnixSecondsOf(const FILETIME& time) {
  constexpr std::int64_t SecondsFrom1601To1970 = 11644473600;
  const std::uint64_t ticks = (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
  // Dividing before subtracting rounds down on both sides of 1970: half a second before it gives
  // 11644473599 whole seconds, hence -1.
  return static_cast<std::int64_t>(ticks / 10000000u) - SecondsFrom1601To1970;
}

}  // namespace

InputFile::InputFile(const std::string& path) : Path(path) {
  const HANDLE handle =
      ::CreateFileW(WideText(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    Error = WindowsErrorText(::GetLastError());
  else
    Handle = reinterpret_cast<std::intptr_t>(handle);
}

InputFile::~InputFile() {
  if (IsOpen())
    ::CloseHandle(HandleOf(Handle));
}

bool InputFile::IsOpen() const {
  // INVALID_HANDLE_VALUE is -1 as well, so any other value, even a negative one, is an open
  // handle.
  return Handle != -1;
}

FileFacts InputFile::Facts() const {
  // A device name such as NUL or CON opens, but is no file on disk.
  if (::GetFileType(HandleOf(Handle)) != FILE_TYPE_DISK)
    return FileFacts{};
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(HandleOf(Handle), &information))
    throw FileReadError(Path, WindowsErrorText(::GetLastError()));
  // The high half is widened to 64 bits before the shift; shifting a 32-bit value by 32 would be
  // undefined.
  return FileFacts{(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0,
                   (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow,
                   LocalDateTimeOf(UnixSecondsOf(information.ftLastWriteTime))};
}

std::size_t InputFile::ReadHead(std::uint8_t* buffer, std::size_t size,
                                std::uint64_t fileSize) const {
  const HANDLE file = HandleOf(Handle);
  return ReadUpTo(
      Path,
      [file](std::uint8_t* into, std::size_t room) {
        DWORD count = 0;
        if (!::ReadFile(file, into, static_cast<DWORD>(room), &count, nullptr))
          return ReadOutcome{0, false, WindowsErrorText(::GetLastError())};
        // At the end of the file ReadFile succeeds with a count of 0, which ends the loop in
        // ReadUpTo.
        return ReadOutcome{count, false, std::nullopt};
      },
      buffer, size, fileSize);
}
