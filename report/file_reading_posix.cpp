#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "report/file_reading.h"

InputFile::InputFile(const std::string& path) : Path(path) {
  // O_NONBLOCK keeps the open from waiting on a FIFO that replaced the file
  // since its name was checked; such a file is refused by its facts.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0)
    Error = std::strerror(errno);
  else
    Handle = fd;
}

InputFile::~InputFile() {
  if (IsOpen())
    ::close(static_cast<int>(Handle));
}

bool InputFile::IsOpen() const {
  return Handle >= 0;
}

FileFacts InputFile::Facts() const {
  struct stat status {};
  if (::fstat(static_cast<int>(Handle), &status) != 0)
    throw FileReadError(Path, std::strerror(errno));
  return FileFacts{S_ISREG(status.st_mode), static_cast<std::uint64_t>(status.st_size),
                   LocalDateTimeOf(status.st_mtim.tv_sec)};
}

std::size_t InputFile::ReadHead(std::uint8_t* buffer, std::size_t size,
                                std::uint64_t fileSize) const {
  // Files of the kernel's own that report no size are read until the end.
  std::size_t total = 0;
  while (total < size && (fileSize == 0 || total < fileSize)) {
    const ssize_t count = ::read(static_cast<int>(Handle), buffer + total, size - total);
    if (count < 0 && errno == EINTR)
      continue;
    if (count < 0)
      throw FileReadError(Path, std::strerror(errno));
    if (count == 0)
      break;
    total += static_cast<std::size_t>(count);
  }
  return total;
}
