/*
 * Gathers standard output in a string and writes it in large pieces. Callers append to Pending,
 * call WriteFullChunk between items and Close once at the end, whose result is the exit status.
 */
#include "cli/program_output.h"

#include <cstdio>

#include "options/program_start.h"

namespace {

constexpr std::size_t ChunkSize = 1 << 16;

// Standard output closed: status, or failureStatus with the reason.
int Closed(CheckedOutput& output, int status, int failureStatus) {
  if (output.Close())
    return status;
  PrintError("write error: " + output.Error());
  return failureStatus;
}

}  // namespace

void PrintError(const std::string& message) {
  PrintProgramError(ProgramName, message);
}

ChunkedOutput::ChunkedOutput() : Output(stdout) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  // Text is appended before its size is tested, so Pending can pass 65,536 bytes; the double size
  // leaves room for that.
  Pending.reserve(2 * ChunkSize);
}

bool ChunkedOutput::WriteFullChunk() {
  if (Pending.size() < ChunkSize)
    return true;
  const bool written = Output.Write(Pending);
  Pending.clear();
  return written;
}

int ChunkedOutput::Close(int status, int failureStatus) {
  Output.Write(Pending);
  Pending.clear();
  return Closed(Output, status, failureStatus);
}
