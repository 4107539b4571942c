/*
 * Checks how Windows error codes become text: codes with a POSIX counterpart give that wording,
 * another code gives the system's own message without its ending, and a code without a message
 * gives its number. The error category is checked to give the same words and to compare equal to
 * the portable std::errc conditions.
 */
#include "report/windows_error_text_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <system_error>

namespace {

TEST(WindowsErrorText, CausesThePosixBuildMeetsAreToldInItsWords) {
  const struct {
    DWORD Code;
    std::string Text;
  } cases[] = {
      {ERROR_FILE_NOT_FOUND, "No such file or directory"},
      {ERROR_PATH_NOT_FOUND, "No such file or directory"},
      {ERROR_ACCESS_DENIED, "Permission denied"},
      {ERROR_INVALID_HANDLE, "Bad file descriptor"},
      {ERROR_DISK_FULL, "No space left on device"},
      {ERROR_HANDLE_DISK_FULL, "No space left on device"},
      {ERROR_BROKEN_PIPE, "Broken pipe"},
      {ERROR_NO_DATA, "Broken pipe"},
      {ERROR_FILE_TOO_LARGE, "File too large"},
      // ERROR_NO_SUCH_DEVICE: a socket or a driverless device under Wine.
      {433, "No such device or address"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WindowsErrorText(c.Code), c.Text) << c.Code;
}

TEST(WindowsErrorText, OtherCausesAreToldInTheSystemsWordsWithoutTheFullStop) {
  char message[512] = {};
  const DWORD length =
      ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                       ERROR_SHARING_VIOLATION, 0, message, sizeof message, nullptr);
  ASSERT_GT(length, 0u);
  const std::string text = WindowsErrorText(ERROR_SHARING_VIOLATION);
  ASSERT_FALSE(text.empty());
  // The message less what ends it.
  const std::string_view system(message, length);
  EXPECT_TRUE(system.starts_with(text)) << system;
  // What the text leaves out may only be full stops, spaces and line ends; npos means that nothing
  // else was cut.
  EXPECT_EQ(system.substr(text.size()).find_first_not_of(".\r\n "), std::string::npos) << system;
  // A code the system has no words for.
  EXPECT_EQ(WindowsErrorText(0x2000ABCD), "Windows error 536914893");
}

TEST(WindowsErrorText, ErrorCodesOfTheCategoryMeanTheirCause) {
  const std::error_code diskFull(ERROR_DISK_FULL, WindowsErrorCategory());
  EXPECT_EQ(diskFull.message(), "No space left on device");
  // The comparison with std::errc goes through the categories' notion of equivalence, not through
  // the number or the message.
  EXPECT_EQ(diskFull, std::errc::no_space_on_device);
  EXPECT_EQ(std::error_code(ERROR_PATH_NOT_FOUND, WindowsErrorCategory()),
            std::errc::no_such_file_or_directory);
}

}  // namespace
