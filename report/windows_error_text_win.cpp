#include "report/windows_error_text_win.h"

#include <windows.h>

#include <string_view>

#include "report/wide_text_win.h"

namespace {

// ERROR_NO_SUCH_DEVICE, which MinGW's headers lack.
constexpr DWORD ErrorNoSuchDevice = 433;

// Causes that a POSIX system names too, in the words strerror gives them.
struct SharedCause {
  DWORD Code;
  std::string_view Text;
};
constexpr SharedCause SharedCauses[] = {
    {ERROR_FILE_NOT_FOUND, "No such file or directory"},
    {ERROR_PATH_NOT_FOUND, "No such file or directory"},
    {ERROR_ACCESS_DENIED, "Permission denied"},
    {ERROR_INVALID_HANDLE, "Bad file descriptor"},
    {ERROR_NOT_ENOUGH_MEMORY, "Cannot allocate memory"},
    {ERROR_OUTOFMEMORY, "Cannot allocate memory"},
    {ERROR_WRITE_PROTECT, "Read-only file system"},
    {ERROR_HANDLE_DISK_FULL, "No space left on device"},
    {ERROR_DISK_FULL, "No space left on device"},
    {ERROR_BROKEN_PIPE, "Broken pipe"},
    {ERROR_NO_DATA, "Broken pipe"},
    {ERROR_FILENAME_EXCED_RANGE, "File name too long"},
    {ERROR_FILE_TOO_LARGE, "File too large"},
    // A name that leads to no file on a disk: a socket or a device without
    // a driver, as Wine reports them.
    {ErrorNoSuchDevice, "No such device or address"},
    {ERROR_IO_DEVICE, "Input/output error"},
};

// The system's sentence in the user's language, without the full stop and
// line end it comes with; nothing when it has none.
std::string SystemMessage(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring_view message(text, length);
  while (!message.empty() &&
         std::wstring_view(L"\r\n .").find(message.back()) != std::wstring_view::npos)
    message.remove_suffix(1);
  std::string utf8 = Utf8Text(message);
  ::LocalFree(text);
  return utf8;
}

class WindowsErrorCategoryImpl final : public std::error_category {
 public:
  const char* name() const noexcept override { return "windows"; }
  std::string message(int code) const override {
    return WindowsErrorText(static_cast<unsigned long>(code));
  }
  std::error_condition default_error_condition(int code) const noexcept override {
    return std::system_category().default_error_condition(code);
  }
};

}  // namespace

std::string WindowsErrorText(unsigned long code) {
  for (const SharedCause& cause : SharedCauses) {
    if (cause.Code == code)
      return std::string(cause.Text);
  }
  std::string message = SystemMessage(code);
  return message.empty() ? "Windows error " + std::to_string(code) : message;
}

const std::error_category& WindowsErrorCategory() {
  static const WindowsErrorCategoryImpl category;
  return category;
}
