#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <optional>
#include <random>

#include "printing/save_file.h"

namespace {

std::error_code LastError() {
  return {errno, std::generic_category()};
}

// The descriptor of this process that the name opens, when it opens one:
// /dev/stdout, /dev/fd/N and /proc/self/fd/N lead, link by link, to an entry
// of /proc/<our id>/fd. Opening such a name anew would start at the
// beginning of the file, not where the stream stands.
std::optional<int> OwnDescriptorNamed(std::filesystem::path path) {
  const std::filesystem::path ownDescriptors =
      std::filesystem::path("/proc") / std::to_string(::getpid()) / "fd";
  std::error_code error;
  // As many links as the system follows in one name.
  for (int link = 0; link < 40; ++link) {
    const std::filesystem::path directory = std::filesystem::canonical(
        path.has_parent_path() ? path.parent_path() : std::filesystem::path("."), error);
    if (error)
      return std::nullopt;
    const std::string name = path.filename().string();
    int descriptor = -1;
    const auto [end, failure] = std::from_chars(name.data(), name.data() + name.size(), descriptor);
    if (directory == ownDescriptors && failure == std::errc() && end == name.data() + name.size())
      return descriptor;
    if (!std::filesystem::is_symlink(path, error))
      return std::nullopt;
    path = directory / std::filesystem::read_symlink(path, error);
    if (error)
      return std::nullopt;
  }
  return std::nullopt;
}

std::error_code WriteAll(int descriptor, std::string_view bytes) {
  // A write may take fewer bytes than it was given; the next one says why.
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR)
      continue;
    if (written < 0)
      return LastError();
    if (written == 0)
      return std::make_error_code(std::errc::io_error);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

std::error_code Close(int descriptor) {
  // Linux has closed the descriptor also when close is interrupted.
  if (::close(descriptor) != 0 && errno != EINTR)
    return LastError();
  return {};
}

std::error_code WriteStraight(const std::string& path, std::string_view bytes) {
  if (const std::optional<int> own = OwnDescriptorNamed(path))
    return WriteAll(*own, bytes);
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0)
    return LastError();
  const std::error_code written = WriteAll(descriptor, bytes);
  const std::error_code closed = Close(descriptor);
  return written ? written : closed;
}

// A file of its own beside target, which no other program has open.
int CreateTemporaryFile(const std::string& target, std::string& name) {
  static constexpr std::string_view Letters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::uniform_int_distribution<std::size_t> letter(0, Letters.size() - 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = target + ".";
    for (int i = 0; i < 6; ++i)
      name += Letters[letter(random)];
    // Mode 0666 less the umask, as any new file gets.
    const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0 || errno != EEXIST)
      return descriptor;
  }
  return -1;
}

std::error_code WriteAndReplace(const std::string& target, const struct stat* existing,
                                std::string_view bytes) {
  std::string temporary;
  const int descriptor = CreateTemporaryFile(target, temporary);
  if (descriptor < 0)
    return LastError();
  std::error_code error;
  // The new file keeps the permissions of the one it replaces.
  if (existing != nullptr && ::fchmod(descriptor, existing->st_mode & 07777) != 0)
    error = LastError();
  if (!error)
    error = WriteAll(descriptor, bytes);
  // Some file systems only report a full disk when the data reaches it.
  if (!error && ::fsync(descriptor) != 0 && errno != EINVAL)
    error = LastError();
  const std::error_code closed = Close(descriptor);
  if (!error)
    error = closed;
  if (!error && ::rename(temporary.c_str(), target.c_str()) != 0)
    error = LastError();
  if (error)
    ::unlink(temporary.c_str());
  return error;
}

}  // namespace

SaveMethod SaveMethodOf(const std::string& path) {
  struct stat existing {};
  if (OwnDescriptorNamed(path))
    return SaveMethod::Straight;
  if (::stat(path.c_str(), &existing) != 0 || S_ISREG(existing.st_mode) ||
      S_ISDIR(existing.st_mode))
    return SaveMethod::Replace;
  return SaveMethod::Straight;
}

std::error_code SaveFile(const std::string& path, std::string_view bytes) {
  struct stat existing {};
  const bool exists = ::stat(path.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode))
    return std::make_error_code(std::errc::is_a_directory);
  if (SaveMethodOf(path) == SaveMethod::Straight)
    return WriteStraight(path, bytes);
  if (!exists)
    return WriteAndReplace(path, nullptr, bytes);
  // Through links to the file itself: the links stay as they are.
  std::error_code error;
  const std::filesystem::path target = std::filesystem::canonical(path, error);
  if (error)
    return error;
  return WriteAndReplace(target.string(), &existing, bytes);
}
