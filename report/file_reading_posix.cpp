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
  const int fd = static_cast<int>(Handle);
  return ReadUpTo(
      Path,
      [fd](std::uint8_t* into, std::size_t room) {
        const ssize_t count = ::read(fd, into, room);
        if (count >= 0)
          return ReadOutcome{static_cast<std::size_t>(count), false, std::nullopt};
        if (errno == EINTR)
          return ReadOutcome{0, true, std::nullopt};
        return ReadOutcome{0, false, std::string(std::strerror(errno))};
      },
      buffer, size, fileSize);
}
