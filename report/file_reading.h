#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

// A file that exists but could not be opened or read.
class FileReadError : public std::runtime_error {
 public:
  FileReadError(const std::string& path, const std::string& reason)
      : std::runtime_error("File <" + path + "> could not be read: " + reason) {}
};

// Reads up to size bytes from the start of the file at path into buffer and
// returns how many were read; fewer only at the end of the file. The file is
// opened read-only, allowing others to read and write it meanwhile. Throws
// FileReadError when the file cannot be opened or a read fails.
std::size_t ReadFileHead(const std::string& path, std::uint8_t* buffer, std::size_t size);
