#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstddef>

#include "settings/settings_file.h"

namespace {

// Closes a file descriptor when the reading ends.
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

std::optional<QByteArray> ReadSettingsFile(const QString& fileName) {
  const QByteArray name = QFile::encodeName(fileName);
  // No file yet, also when a directory above it is missing or is a file.
  const auto missingOrUnusable = [] {
    return errno == ENOENT || errno == ENOTDIR ? std::optional(QByteArray()) : std::nullopt;
  };
  // Looked at before it is opened: opening a device can itself do something.
  struct stat status {};
  if (::stat(name.constData(), &status) != 0)
    return missingOrUnusable();
  if (!S_ISREG(status.st_mode))
    return std::nullopt;
  // Non-blocking, so that a FIFO put in its place meanwhile does not wait for
  // a writer; what was opened is checked once more.
  const FileDescriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.Fd < 0)
    return missingOrUnusable();
  if (::fstat(file.Fd, &status) != 0 || !S_ISREG(status.st_mode) ||
      status.st_size > MaximumSettingsFileSize)
    return std::nullopt;

  // One byte more than the file holds, to see whether it grew meanwhile.
  QByteArray content(static_cast<qsizetype>(status.st_size) + 1, Qt::Uninitialized);
  qsizetype size = 0;
  for (;;) {
    if (size == content.size()) {
      if (size > MaximumSettingsFileSize)
        return std::nullopt;
      content.resize(MaximumSettingsFileSize + 1);
    }
    const ssize_t got =
        ::read(file.Fd, content.data() + size, static_cast<std::size_t>(content.size() - size));
    if (got == 0)
      break;
    if (got < 0 && errno != EINTR)
      return std::nullopt;
    if (got > 0)
      size += got;
  }
  content.truncate(size);
  return content;
}

bool WriteSettingsFile(const QString& fileName, const QByteArray& content) {
  if (!QDir().mkpath(QFileInfo(fileName).absolutePath()))
    return false;
  // QSaveFile follows a link to its target and keeps the target's
  // permissions. Unbuffered, so that a write cut short shows in its count:
  // a buffered one reports every byte written and commits a truncated file.
  QSaveFile file(fileName);
  return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
         file.write(content) == content.size() && file.commit();
}
