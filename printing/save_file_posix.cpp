#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <random>
#include <utility>

#include "printing/save_file.h"

namespace {

// As many links as the system follows in one name.
constexpr int MaxLinks = 40;

std::error_code LastError() {
  return {errno, std::generic_category()};
}

// The signals that a failing write raises in the writing thread: SIGPIPE when
// a stream's reader has gone, SIGXFSZ past the file size limit. By default
// either ends the program, leaving a temporary file behind and telling
// nothing. Held back while a file is saved, the write fails with EPIPE or
// EFBIG instead, and the signal it raised is taken back before they are let
// through again. A signal the caller holds back itself is left to it.
class WriteSignalsHeld {
 public:
  WriteSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : Signals)
      sigaddset(&held, signal);
    ::pthread_sigmask(SIG_BLOCK, &held, &Previous);
  }
  ~WriteSignalsHeld() {
    for (const int signal : Signals) {
      if (sigismember(&Previous, signal) == 1)
        continue;
      sigset_t one;
      sigemptyset(&one);
      sigaddset(&one, signal);
      const timespec now{};
      ::sigtimedwait(&one, nullptr, &now);
    }
    ::pthread_sigmask(SIG_SETMASK, &Previous, nullptr);
  }
  WriteSignalsHeld(const WriteSignalsHeld&) = delete;
  WriteSignalsHeld& operator=(const WriteSignalsHeld&) = delete;

 private:
  static constexpr int Signals[] = {SIGPIPE, SIGXFSZ};
  sigset_t Previous{};
};

// The descriptor of this process that the name opens, when it opens one:
// /dev/stdout, /dev/fd/N and /proc/self/fd/N lead, link by link, to an entry
// of /proc/<our id>/fd. Opening such a name anew would start at the
// beginning of the file, not where the stream stands.
std::optional<int> OwnDescriptorNamed(std::filesystem::path path) {
  const std::filesystem::path ownDescriptors =
      std::filesystem::path("/proc") / std::to_string(::getpid()) / "fd";
  std::error_code error;
  for (int link = 0; link < MaxLinks; ++link) {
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

// The name the links of the name's last part lead to, which need not exist;
// the links in the directories above it are the system's to follow.
std::string FollowLinks(std::string path, std::error_code& error) {
  for (int link = 0; link < MaxLinks; ++link) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
      // Missing: to be created.
      if (errno != ENOENT)
        error = LastError();
      return path;
    }
    if (!S_ISLNK(status.st_mode))
      return path;
    std::array<char, PATH_MAX> target{};
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) {
      error = LastError();
      return path;
    }
    std::string next(target.data(), static_cast<std::size_t>(length));
    // A relative link is read from the link's own directory.
    const std::size_t slash = path.rfind('/');
    if (!next.starts_with('/') && slash != std::string::npos)
      next.insert(0, path, 0, slash + 1);
    path = std::move(next);
  }
  error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return path;
}

// Whether the file is the one standard output writes to, whatever its name.
bool IsStandardOutput(const struct stat& file) {
  struct stat output {};
  return ::fstat(STDOUT_FILENO, &output) == 0 && output.st_dev == file.st_dev &&
         output.st_ino == file.st_ino;
}

// Where and how a name is saved.
struct SaveTarget {
  SaveMethod Method = SaveMethod::Replace;
  std::string Path;                     // with the links of its last part followed
  std::optional<int> Descriptor;        // of this process, to write into
  std::optional<struct stat> Existing;  // the file to replace, when there is one
  std::error_code Error;                // why the name leads nowhere
};

SaveTarget TargetOf(const std::string& path) {
  SaveTarget target;
  target.Descriptor = OwnDescriptorNamed(path);
  if (target.Descriptor) {
    target.Method = SaveMethod::Straight;
    return target;
  }
  target.Path = path;
  // What exists is looked at through the name as the system follows it, also
  // through the links of /proc that lead to a pipe or a socket.
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    if (errno != ENOENT)
      target.Error = LastError();
    else
      target.Path = FollowLinks(path, target.Error);
    return target;
  }
  if (S_ISREG(status.st_mode)) {
    target.Existing = status;
    target.Path = FollowLinks(path, target.Error);
  } else if (S_ISFIFO(status.st_mode)) {
    target.Method = SaveMethod::Straight;
  } else if (IsStandardOutput(status)) {
    target.Method = SaveMethod::Straight;
    target.Descriptor = STDOUT_FILENO;
  } else {
    target.Method = SaveMethod::Refused;
  }
  return target;
}

// Whether a write would take bytes now, or fail at once.
bool Writable(int descriptor) {
  pollfd stream{descriptor, POLLOUT, 0};
  return ::poll(&stream, 1, 0) > 0;
}

// Writes all bytes into the stream. With a wait, never more than the stream
// takes at once, so that no write blocks; without one, blocks until the
// reader takes more.
std::error_code WriteStream(int descriptor, std::string_view bytes, StreamWait* wait) {
  while (!bytes.empty()) {
    if (wait != nullptr && !Writable(descriptor)) {
      if (!wait->UntilWritable(descriptor))
        return std::make_error_code(std::errc::operation_canceled);
      continue;
    }
    // A pipe with room takes PIPE_BUF bytes at once.
    const std::size_t size =
        wait != nullptr ? std::min<std::size_t>(bytes.size(), PIPE_BUF) : bytes.size();
    const ssize_t written = ::write(descriptor, bytes.data(), size);
    if (written < 0 && errno == EINTR)
      continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd stream{descriptor, POLLOUT, 0};
      if (wait == nullptr)
        ::poll(&stream, 1, -1);
      continue;
    }
    // A write may take fewer bytes than it was given; the next one says why.
    if (written < 0)
      return LastError();
    if (written == 0)
      return std::make_error_code(std::errc::io_error);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

// Writes into one descriptor, and keeps the first failure.
class DescriptorSink final : public SaveSink {
 public:
  DescriptorSink(int descriptor, StreamWait* wait) : Descriptor(descriptor), Wait(wait) {}

  std::error_code Write(std::string_view bytes) override {
    if (!Failure)
      Failure = WriteStream(Descriptor, bytes, Wait);
    return Failure;
  }

  std::error_code Failure;

 private:
  int Descriptor;
  StreamWait* Wait;
};

// What produce makes, written into the descriptor. A failed write is the
// reason, whatever produce makes of it.
std::error_code Produce(int descriptor, StreamWait* wait, const SaveProducer& produce) {
  DescriptorSink sink(descriptor, wait);
  const std::error_code produced = produce(sink);
  return sink.Failure ? sink.Failure : produced;
}

// A descriptor of the save's own, closed also when produce throws.
class OwnDescriptor {
 public:
  explicit OwnDescriptor(int descriptor) : Value(descriptor) {}
  ~OwnDescriptor() {
    if (Value >= 0)
      ::close(Value);
  }
  OwnDescriptor(const OwnDescriptor&) = delete;
  OwnDescriptor& operator=(const OwnDescriptor&) = delete;

  std::error_code Close() {
    const int descriptor = std::exchange(Value, -1);
    // Linux has closed the descriptor also when close is interrupted.
    if (::close(descriptor) != 0 && errno != EINTR)
      return LastError();
    return {};
  }

  int Value;
};

// Opened without waiting for a reader: a FIFO that nothing reads from would
// otherwise hold the program until something does.
std::error_code WriteIntoFifo(const std::string& path, const SaveProducer& produce,
                              StreamWait* wait) {
  OwnDescriptor fifo(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fifo.Value < 0)
    return errno == ENXIO ? make_error_code(SaveError::NoReader) : LastError();
  // Something else may have taken the name's place since it was looked at.
  struct stat status {};
  std::error_code error;
  if (::fstat(fifo.Value, &status) != 0)
    error = LastError();
  else if (!S_ISFIFO(status.st_mode))
    error = SaveError::NotRegularFile;
  if (!error)
    error = Produce(fifo.Value, wait, produce);
  const std::error_code closed = fifo.Close();
  return error ? error : closed;
}

// The temporary file being written, for a signal handler or the program's
// exit to remove: its name in static storage, pending while the file exists
// under it.
char PendingTemporary[PATH_MAX];
volatile std::sig_atomic_t TemporaryPending = 0;

// Safe in a signal handler.
void RemovePendingTemporary() {
  if (TemporaryPending != 0) {
    TemporaryPending = 0;
    ::unlink(PendingTemporary);
  }
}

extern "C" void RemoveTemporaryAndEnd(int signal) {
  RemovePendingTemporary();
  // Then the signal ends the program as it would have, so that the exit
  // status says what ended it: it comes again once this handler returns.
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

// The signals that end a program from its terminal or session: Ctrl+C, a
// kill, a closed terminal, a session that ends.
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr std::size_t EndingSignalCount = std::size(EndingSignals);

sigset_t EndingSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : EndingSignals)
    sigaddset(&set, signal);
  return set;
}

// The temporary file beside the target, removed unless it takes the target's
// place: when the save ends, also when produce throws, when one of the
// ending signals ends the program meanwhile, and when the program exits
// meanwhile. A signal is taken only where it would end the program: one
// that the program ignores (nohup) or handles itself stays so, and the save
// goes on. SIGKILL, which no program can take, leaves the file.
class TemporaryFile {
 public:
  TemporaryFile() {
    [[maybe_unused]] static const bool exitHook = std::atexit(RemovePendingTemporary) == 0;
    const sigset_t ending = EndingSignalSet();
    for (std::size_t i = 0; i < EndingSignalCount; ++i) {
      struct sigaction current {};
      if (::sigaction(EndingSignals[i], nullptr, &current) != 0 ||
          (current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL)
        continue;
      struct sigaction removal {};
      removal.sa_handler = RemoveTemporaryAndEnd;
      removal.sa_mask = ending;
      Taken[i] = ::sigaction(EndingSignals[i], &removal, &Previous[i]) == 0;
    }
  }
  ~TemporaryFile() {
    // Removed before it is forgotten: a signal in between finds it gone.
    if (Created && !Kept)
      ::unlink(Path.c_str());
    TemporaryPending = 0;
    for (std::size_t i = 0; i < EndingSignalCount; ++i) {
      if (Taken[i])
        ::sigaction(EndingSignals[i], &Previous[i], nullptr);
    }
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Creates a new file of this process's own by the name, writable, as
  // mode 0666 less the umask: its descriptor, or -1 with errno set. The
  // ending signals wait meanwhile, so that none finds the file made but not
  // yet known.
  int Create(const std::string& name) {
    const sigset_t ending = EndingSignalSet();
    sigset_t previous;
    ::pthread_sigmask(SIG_BLOCK, &ending, &previous);
    const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    const int openError = errno;
    if (descriptor >= 0) {
      Path = name;
      Created = true;
      if (name.size() < sizeof PendingTemporary) {
        name.copy(PendingTemporary, name.size());
        PendingTemporary[name.size()] = '\0';
        TemporaryPending = 1;
      }
    }
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = openError;
    return descriptor;
  }

  const std::string& Name() const { return Path; }

  // The file has taken the target's place: it stays.
  void Keep() {
    Kept = true;
    TemporaryPending = 0;
  }

 private:
  std::string Path;
  bool Created = false;
  bool Kept = false;
  bool Taken[EndingSignalCount] = {};
  struct sigaction Previous[EndingSignalCount] = {};
};

// A file of its own beside target, which no other program has open. Its name
// is the target's, cut where the name would grow too long for the directory.
int CreateTemporaryFile(const std::string& target, TemporaryFile& file) {
  static constexpr std::string_view Letters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr std::size_t SuffixSize = 7;                 // "." and six letters
  const std::size_t nameStart = target.rfind('/') + 1;  // 0 without a directory
  const std::string directory = nameStart == 0 ? "." : target.substr(0, nameStart);
  const long longestName = ::pathconf(directory.c_str(), _PC_NAME_MAX);
  const std::size_t stemSize =
      std::min(target.size() - nameStart,
               static_cast<std::size_t>(longestName > 0 ? longestName : NAME_MAX) - SuffixSize);
  std::random_device random;
  std::uniform_int_distribution<std::size_t> letter(0, Letters.size() - 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = target.substr(0, nameStart + stemSize) + ".";
    for (std::size_t i = 1; i < SuffixSize; ++i)
      name += Letters[letter(random)];
    const int descriptor = file.Create(name);
    if (descriptor >= 0 || errno != EEXIST)
      return descriptor;
  }
  return -1;
}

// The replacement keeps what the file it replaces had: its owner and group,
// as an editor keeps them (a user's file saved by root stays the user's),
// and its permissions.
std::error_code KeepOwnerAndPermissions(int descriptor, const struct stat& existing) {
  struct stat created {};
  if (::fstat(descriptor, &created) != 0)
    return LastError();
  if ((created.st_uid != existing.st_uid || created.st_gid != existing.st_gid) &&
      ::fchown(descriptor, existing.st_uid, existing.st_gid) != 0)
    return SaveError::OwnerNotKept;
  // After the owner: a change of owner clears the set-user-ID bits.
  if (::fchmod(descriptor, existing.st_mode & 07777) != 0)
    return LastError();
  return {};
}

std::error_code WriteAndReplace(const std::string& target,
                                const std::optional<struct stat>& existing,
                                const SaveProducer& produce) {
  TemporaryFile temporary;
  OwnDescriptor file(CreateTemporaryFile(target, temporary));
  if (file.Value < 0)
    return LastError();
  std::error_code error;
  if (existing)
    error = KeepOwnerAndPermissions(file.Value, *existing);
  if (!error)
    error = Produce(file.Value, nullptr, produce);
  // Some file systems only report a full disk when the data reaches it.
  if (!error && ::fsync(file.Value) != 0 && errno != EINVAL)
    error = LastError();
  const std::error_code closed = file.Close();
  if (!error)
    error = closed;
  if (!error && ::rename(temporary.Name().c_str(), target.c_str()) != 0)
    error = LastError();
  if (!error)
    temporary.Keep();
  return error;
}

}  // namespace

SaveMethod SaveMethodOf(const std::string& path) {
  return TargetOf(path).Method;
}

std::error_code SaveFile(const std::string& path, const SaveProducer& produce, StreamWait* wait) {
  const WriteSignalsHeld signalsHeld;
  const SaveTarget target = TargetOf(path);
  if (target.Error)
    return target.Error;
  switch (target.Method) {
    case SaveMethod::Refused:
      return SaveError::NotRegularFile;
    case SaveMethod::Straight:
      return target.Descriptor ? Produce(*target.Descriptor, wait, produce)
                               : WriteIntoFifo(target.Path, produce, wait);
    case SaveMethod::Replace:
      // A rename needs only the directory's permission; the file's own says
      // whether the user may change it.
      if (target.Existing && ::access(target.Path.c_str(), W_OK) != 0)
        return LastError();
      return WriteAndReplace(target.Path, target.Existing, produce);
  }
  return SaveError::NotRegularFile;
}
