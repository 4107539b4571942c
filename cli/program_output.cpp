#include "cli/program_output.h"

#include <cstdio>

#include "report/display_text.h"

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
  // Messages name files as given: no byte of a name may reach the terminal
  // as a control code or pass for another character.
  std::fprintf(stderr, "%s: %s\n", ProgramName, NativeTextAsShown(message).c_str());
}

ChunkedOutput::ChunkedOutput() : Output(stdout) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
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

int WriteMessage(std::string_view message) {
  CheckedOutput output(stdout);
  output.Write(message);
  return Closed(output, 0, 1);
}
