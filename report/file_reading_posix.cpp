#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "report/file_reading.h"

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : Fd(fd) {}
  ~FileDescriptor() {
    if (Fd >= 0)
      ::close(Fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Fd;
};

}  // namespace

std::size_t ReadFileHead(const std::string& path, std::uint8_t* buffer, std::size_t size) {
  // O_NONBLOCK keeps the open from waiting on a FIFO that replaced the file
  // since its name was checked; such a name is then refused below.
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.Fd < 0)
    throw FileReadError(path, std::strerror(errno));
  struct stat status {};
  if (::fstat(file.Fd, &status) != 0)
    throw FileReadError(path, std::strerror(errno));
  if (!S_ISREG(status.st_mode))
    throw FileReadError(path, "not a regular file");

  // A file that is all read needs no second read to find its end; files of
  // the kernel's own that report no size are read until the end.
  const auto fileSize = static_cast<std::size_t>(status.st_size);
  std::size_t total = 0;
  while (total < size && (fileSize == 0 || total < fileSize)) {
    const ssize_t count = ::read(file.Fd, buffer + total, size - total);
    if (count < 0 && errno == EINTR)
      continue;
    if (count < 0)
      throw FileReadError(path, std::strerror(errno));
    if (count == 0)
      break;
    total += static_cast<std::size_t>(count);
  }
  return total;
}
