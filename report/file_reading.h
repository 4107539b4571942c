#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "report/file_info.h"

// A file that exists but could not be opened or read.
class FileReadError : public std::runtime_error {
 public:
  FileReadError(const std::string& path, const std::string& reason)
      : std::runtime_error("File <" + path + "> could not be read: " + reason) {}
};

// What an open file tells of itself, all from one query of the open file.
struct FileFacts {
  bool Regular = false;  // a plain file: not a directory, device, pipe or socket
  std::uint64_t Size = 0;
  std::optional<LocalDateTime> Modified;  // nothing when it has no local time
};

// A file opened for reading only, as raw bytes, allowing others to read and
// write it meanwhile; closed when this goes.
class InputFile {
 public:
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  bool IsOpen() const;
  // The system's reason when the file could not be opened.
  const std::string& OpenError() const { return Error; }
  // Throws FileReadError when the system cannot tell.
  FileFacts Facts() const;
  // Reads up to size bytes from the start of the file into buffer and returns
  // how many were read; fewer only at the end of the file. A file known to
  // hold fileSize bytes (0: unknown) needs no further read to find its end.
  // Throws FileReadError when a read fails.
  std::size_t ReadHead(std::uint8_t* buffer, std::size_t size, std::uint64_t fileSize) const;

 private:
  std::string Path;
  std::intptr_t Handle = -1;  // the file descriptor or handle; -1 when not open
  std::string Error;
};

// One read of the system: the bytes it gave (0 at the end of the file), or
// why it failed; an interrupted read gave nothing and is simply tried again.
struct ReadOutcome {
  std::size_t Count = 0;
  bool Interrupted = false;
  std::optional<std::string> Error;
};

// Reads up to size bytes into buffer by calls of read, each asked for the
// room that is left, until the buffer is full, the file (of fileSize bytes;
// 0: unknown) is read, or a read gives nothing. A read may give fewer bytes
// than asked. Throws FileReadError naming path when a read fails.
std::size_t ReadUpTo(const std::string& path,
                     const std::function<ReadOutcome(std::uint8_t* into, std::size_t room)>& read,
                     std::uint8_t* buffer, std::size_t size, std::uint64_t fileSize);

// Reads up to size bytes from the start of the file at path into buffer and
// returns how many were read; fewer only at the end of the file. The file is
// opened read-only, allowing others to read and write it meanwhile. Throws
// FileReadError when the file cannot be opened, is not a regular file or a
// read fails.
std::size_t ReadFileHead(const std::string& path, std::uint8_t* buffer, std::size_t size);
