#pragma once

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <string>
#include <thread>

// A reader of a FIFO, there before any writer comes: its end is open from
// the start (the program may not wait for one). Start reads everything a
// writer writes, on a thread of its own, up to the writer's close.
class FifoReader {
 public:
  explicit FifoReader(const std::string& path)
      : Path(path), Descriptor(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
  ~FifoReader() { Finish(); }
  FifoReader(const FifoReader&) = delete;
  FifoReader& operator=(const FifoReader&) = delete;

  bool IsOpen() const { return Descriptor >= 0; }

  // A FIFO keeps at most a page when asked; the writer then has to wait for
  // the reader after the first page.
  void TakeOnePageAtMost() const { ::fcntl(Descriptor, F_SETPIPE_SZ, 4096); }

  void Start() {
    Reader = std::thread([this] {
      std::array<char, 4096> buffer{};
      for (;;) {
        // Until a writer has come and gone, a read finds no end of file.
        pollfd fifo{Descriptor, POLLIN, 0};
        ::poll(&fifo, 1, -1);
        const ssize_t got = ::read(Descriptor, buffer.data(), buffer.size());
        if (got > 0)
          Content.append(buffer.data(), static_cast<std::size_t>(got));
        else if (got == 0)
          break;
      }
    });
  }

  // What was read. A writer that never came is made to come and go at once,
  // so that the reader ends.
  std::string Finish() {
    if (Reader.joinable()) {
      const int writer = ::open(Path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (writer >= 0)
        ::close(writer);
      Reader.join();
    }
    if (Descriptor >= 0)
      ::close(Descriptor);
    Descriptor = -1;
    return Content;
  }

 private:
  std::string Path;
  int Descriptor;
  std::string Content;
  std::thread Reader;
};
