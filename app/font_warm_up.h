#pragma once

#include <thread>

// Reads the system's font configuration on a thread of its own, where the
// platform has one to read, so that it is done while Qt loads its plugins and
// connects to the display rather than after. Waits for it when it goes, before
// the first text needs a font.
class FontWarmUp {
 public:
  FontWarmUp();
  ~FontWarmUp();
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

 private:
  std::thread Reader;
};
