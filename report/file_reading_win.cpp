#include <windows.h>

#include "report/file_reading.h"

namespace {

std::string SystemErrorText(DWORD code) {
  char* text = nullptr;
  const DWORD length = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = length > 0 ? std::string(text, length) : "error " + std::to_string(code);
  ::LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' ' || message.back() == '.'))
    message.pop_back();
  return message;
}

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : Handle(handle) {}
  ~FileHandle() {
    if (Handle != INVALID_HANDLE_VALUE)
      ::CloseHandle(Handle);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE Handle;
};

}  // namespace

std::size_t ReadFileHead(const std::string& path, std::uint8_t* buffer, std::size_t size) {
  const FileHandle file(::CreateFileA(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.Handle == INVALID_HANDLE_VALUE)
    throw FileReadError(path, SystemErrorText(::GetLastError()));

  std::size_t total = 0;
  while (total < size) {
    DWORD count = 0;
    if (!::ReadFile(file.Handle, buffer + total, static_cast<DWORD>(size - total), &count, nullptr))
      throw FileReadError(path, SystemErrorText(::GetLastError()));
    if (count == 0)
      break;
    total += count;
  }
  return total;
}
