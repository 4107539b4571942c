/*
 * Cuts a path at its last separator to give its file name or its directory.
 */
#include "report/path_text.h"

#include "report/display_text.h"

std::string FileNameOfPath(const std::string& path) {
  const std::size_t last = path.find_last_of(PathSeparators);
  // Where "/" separates, "/a/b.bin" has last at 2 and the name starts at 3; a path ending in a
  // separator gives an empty name.
  return last == std::string::npos ? path : path.substr(last + 1);
}

std::string ReportFileName(const std::string& path) {
  return Utf8ToWindows1252(FileNameOfPath(path));
}

std::string DirectoryOfPath(const std::string& path) {
  const std::size_t last = path.find_last_of(PathSeparators);
  std::string directory = last == std::string::npos ? std::string() : path.substr(0, last + 1);
  if (directory.empty() || directory.back() != DirectorySeparator)
    directory.push_back(DirectorySeparator);
  return directory;
}
