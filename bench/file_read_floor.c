/* The floor for trelvane-report over many files: what any program that stats,
 * opens, reads and closes each file and writes its bytes out must spend.
 *   file_read_floor FILE... > out
 * Each file's first 2048 bytes go through a 64 KiB standard output buffer. */
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
  static char outputBuffer[1 << 16];
  static char bytes[2048];
  setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    struct stat st;
    if (stat(argv[i], &st) != 0 || !S_ISREG(st.st_mode)) {
      status = 1;
      continue;
    }
    const int fd = open(argv[i], O_RDONLY);
    if (fd < 0) {
      status = 1;
      continue;
    }
    size_t total = 0;
    for (;;) {
      const ssize_t count = read(fd, bytes + total, sizeof bytes - total);
      if (count <= 0)
        break;
      total += (size_t)count;
      if (total == sizeof bytes)
        break;
    }
    close(fd);
    fwrite(bytes, 1, total, stdout);
  }
  return fflush(stdout) == 0 ? status : 1;
}
