/*
 * Reads the start of a file, checking type and size on the file already opened, and holds the read
 * loop that the platform ReadHead methods share.
 */
#include "report/file_reading.h"

std::size_t ReadFileHead(const std::string& path, std::uint8_t* buffer, std::size_t size) {
  const InputFile file(path);
  if (!file.IsOpen())
    throw FileReadError(path, file.OpenError());
  const FileFacts facts = file.Facts();
  if (!facts.Regular)
    throw FileReadError(path, "not a regular file");
  return file.ReadHead(buffer, size, facts.Size);
}

std::size_t ReadUpTo(const std::string& path,
                     const std::function<ReadOutcome(std::uint8_t* into, std::size_t room)>& read,
                     std::uint8_t* buffer, std::size_t size, std::uint64_t fileSize) {
  std::size_t total = 0;
  // A known size ends the loop without a further read that would give 0; a size of 0 leaves that
  // to a full buffer or an empty read.
  while (total < size && (fileSize == 0 || total < fileSize)) {
    const ReadOutcome outcome = read(buffer + total, size - total);
    if (outcome.Interrupted)
      continue;
    if (outcome.Error)
      throw FileReadError(path, *outcome.Error);
    if (outcome.Count == 0)
      break;
    total += outcome.Count;
  }
  return total;
}
