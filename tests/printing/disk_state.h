#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

// What a directory holds, to compare before and after: every entry below it
// by its relative name, with its kind and, for a file, its bytes; a link
// with where it leads. A file left behind or changed shows up as a difference.
inline std::map<std::string, std::string> DiskState(const std::filesystem::path& directory) {
  std::map<std::string, std::string> state;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
    // Lexically: relative() would follow a link to the name of its target.
    const std::string name = entry.path().lexically_relative(directory).string();
    const std::filesystem::file_status status = entry.symlink_status();
    if (std::filesystem::is_symlink(status)) {
      state[name] = "link to " + std::filesystem::read_symlink(entry.path()).string();
    } else if (std::filesystem::is_regular_file(status)) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream content;
      content << in.rdbuf();
      state[name] = "file " + content.str();
    } else {
      state[name] = "kind " + std::to_string(static_cast<int>(status.type()));
    }
  }
  return state;
}
