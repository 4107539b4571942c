#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "cli/standard_streams.h"

// POSIX streams have no text mode: they already write bytes unchanged. A
// closed stream's number would go to the next file opened, the PDF's
// temporary file for one, and messages meant for standard error would land
// in it. A read-only descriptor holds the number and still fails every write.
void SetUpStandardStreams() {
  for (int stream = 0; stream <= 2; ++stream) {
    if (::fcntl(stream, F_GETFD) != -1 || errno != EBADF)
      continue;
    const int placeholder = ::open("/dev/null", O_RDONLY);
    if (placeholder >= 0 && placeholder != stream) {
      ::dup2(placeholder, stream);
      ::close(placeholder);
    }
  }
}
