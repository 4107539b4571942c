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
