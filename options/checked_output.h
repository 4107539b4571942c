#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// An output stream whose every write, final flush and close is checked. The
// C library may drop buffered bytes when a write fails and then report the
// next flush as a success, so each write is checked on its own; after the
// first failure nothing more is written. On Windows the bytes go to the
// stream's handle unchanged, as a binary stream writes them.
class CheckedOutput {
 public:
  explicit CheckedOutput(std::FILE* stream) : Stream(stream) {}

  // False once a write has failed.
  bool Write(std::string_view bytes);

  // Flushes and closes the stream; false when that or an earlier write failed.
  bool Close();

  // Why the first failure happened, as the system words it.
  std::string Error() const;

 private:
  // Keeps the reason of the first failure.
  void Fail();

  std::FILE* Stream;
  int FailureCode = 0;  // errno on POSIX systems, the error code on Windows
};
