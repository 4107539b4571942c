/*
 * The first failure's errno stays in FailureCode, which stops later writes and makes Close return
 * false.
 */
#include "options/checked_output.h"

#include <cerrno>
#include <cstring>

void CheckedOutput::Fail() {
  // A stream that fails without saying why still failed.
  FailureCode = errno != 0 ? errno : EIO;
}

bool CheckedOutput::Write(std::string_view bytes) {
  if (FailureCode != 0)
    return false;
  // Cleared so that Fail cannot record an older call's error.
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), Stream) != bytes.size())
    Fail();
  return FailureCode == 0;
}

bool CheckedOutput::Close() {
  if (FailureCode == 0) {
    errno = 0;
    if (std::fflush(Stream) != 0 || std::ferror(Stream) != 0)
      Fail();
  }
  errno = 0;
  // Runs even after a failure, to release the stream.
  if (std::fclose(Stream) != 0 && FailureCode == 0)
    Fail();
  return FailureCode == 0;
}

std::string CheckedOutput::Error() const {
  return std::strerror(FailureCode);
}
