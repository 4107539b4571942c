#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A directory of its own for one test, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    // Creating a directory fails when the name is taken, so a name that
    // creates is ours alone, as with mkdtemp; this works on Windows too.
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device random;
    for (int attempt = 0; attempt < 100 && Path.empty(); ++attempt) {
      const std::filesystem::path candidate = base / ("trelvane-test-" + std::to_string(random()));
      if (std::filesystem::create_directory(candidate))
        Path = candidate;
    }
    if (Path.empty())
      throw std::runtime_error("cannot create a temporary directory");
    std::filesystem::permissions(Path, std::filesystem::perms::owner_all);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The full path of name inside the directory.
  std::string operator/(std::string_view name) const { return (Path / name).string(); }

  // Writes a file and returns its full path.
  std::string Write(std::string_view name, const std::vector<std::uint8_t>& bytes) const {
    std::string path = *this / name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out)
      throw std::runtime_error("cannot write " + path);
    return path;
  }

  std::filesystem::path Path;
};

// Sets a file's modification time, in seconds since the epoch (UTC).
inline void SetModificationTime(const std::string& path, std::int64_t seconds) {
  const std::chrono::sys_seconds time{std::chrono::seconds(seconds)};
  std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(time));
}

// Seconds since the epoch of a UTC date and time.
inline std::int64_t Utc(int year, int month, int day, int hour, int minute, int second) {
  using namespace std::chrono;
  const sys_days date{std::chrono::year(year) / month / day};
  return (date + hours(hour) + minutes(minute) + std::chrono::seconds(second))
      .time_since_epoch()
      .count();
}
