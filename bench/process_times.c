/* process_times: runs one command by itself and prints what it cost, as the
 * kernel counted it for that process (wait4): no shell around it, so neither
 * a shell's start nor its expansion of a glob of many names is counted.
 *   process_times OUTPUT COMMAND [ARGUMENT...]
 * The command's standard output goes to OUTPUT, created or truncated; its
 * standard input and error are /dev/null. Prints one line,
 *   "<cpu seconds> <wall seconds> <peak resident KiB> <exit status>",
 * cpu being user + system time of the command and of any children it waited
 * for, wall the time from before the start to after the end, and the exit
 * status 128 + the signal for a command that a signal ended. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Seconds(struct timeval t) {
  return (double)t.tv_sec + (double)t.tv_usec / 1e6;
}

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: process_times OUTPUT COMMAND [ARGUMENT...]\n");
    return 2;
  }
  /* Opened before the clock starts: the command's cost, not the file's creation. */
  const int output = open(argv[1], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (output < 0 || nothing < 0) {
    perror("process_times: cannot open the output");
    return 2;
  }
  const double start = Now();
  const pid_t pid = fork();
  if (pid < 0) {
    perror("process_times: cannot start the command");
    return 2;
  }
  if (pid == 0) {
    if (dup2(nothing, 0) < 0 || dup2(output, 1) < 0 || dup2(nothing, 2) < 0)
      _exit(127);
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  struct rusage usage;
  while (wait4(pid, &status, 0, &usage) < 0) {
    if (errno == EINTR)
      continue;
    perror("process_times: cannot wait for the command");
    return 2;
  }
  const double wall = Now() - start;
  const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  printf("%.6f %.6f %ld %d\n", Seconds(usage.ru_utime) + Seconds(usage.ru_stime), wall,
         usage.ru_maxrss, exitStatus);
  return 0;
}
