#pragma once

#include <string>

#include "options/checked_output.h"

// The command's name, as its messages begin.
inline constexpr const char* ProgramName = "trelvane-report";

// A message on standard error, "trelvane-report: " before it; the bytes of
// file names in it are shown safely.
void PrintError(const std::string& message);

// Standard output, written in large chunks of text composed in place: the
// text is copied into no buffer of the C library on its way. Every write is
// checked up to the close.
class ChunkedOutput {
 public:
  ChunkedOutput();

  // The text not yet written, to be appended to.
  std::string Pending;

  // Writes the pending text once it has grown to a chunk. False once a write
  // has failed: what is left to write would be lost as well.
  bool WriteFullChunk();

  // Writes what is pending and closes standard output: status, or
  // failureStatus with the reason on standard error when a byte of the
  // output was not written.
  int Close(int status, int failureStatus = 1);

 private:
  CheckedOutput Output;
};
