// A save that the program's end cuts short: by a signal of the terminal or
// the session, or by an exit, part way through the file.

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "printing/save_file.h"
#include "tests/printing/disk_state.h"
#include "tests/support/temp_dir.h"

namespace {

// How the program ends part way through the save.
struct Ending {
  const char* Name;
  int Signal;            // sent to the program, or 0
  bool Ignored = false;  // the program ignores the signal, as under nohup
  int ExitCode = 0;      // exits with this, when not 0
};

// How a child process ended: the signal that ended it, or its exit code.
struct ChildEnd {
  int Signal = 0;
  int ExitCode = -1;
};

// Saves the file in a child process of its own that ends as told once the
// first piece is written, and says how it ended. The ending signals start
// at their default action, whatever the test was started with.
ChildEnd SaveInChild(const std::string& target, const Ending& ending) {
  const pid_t child = ::fork();
  if (child == 0) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
      std::signal(signal, SIG_DFL);
    if (ending.Ignored)
      std::signal(ending.Signal, SIG_IGN);
    const std::error_code error = SaveFile(target, [&ending](SaveSink& sink) {
      if (const std::error_code written = sink.Write(std::string(70000, 'a')))
        return written;
      if (ending.ExitCode != 0)
        std::exit(ending.ExitCode);
      ::kill(::getpid(), ending.Signal);
      return sink.Write(std::string(70000, 'b'));
    });
    ::_exit(error ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ChildEnd end;
  if (WIFSIGNALED(status))
    end.Signal = WTERMSIG(status);
  else if (WIFEXITED(status))
    end.ExitCode = WEXITSTATUS(status);
  return end;
}

TEST(SaveFilePosix, AProgramEndedPartWayLeavesNoTemporaryFile) {
  const TempDir dir;
  const std::string target = dir / "earlier.pdf";
  const Ending endings[] = {
      {"Ctrl+C", SIGINT},
      {"kill", SIGTERM},
      {"a closed terminal", SIGHUP},
      {"exit", 0, false, 3},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.Name);
    std::ofstream(target) << "earlier";
    const std::map<std::string, std::string> before = DiskState(dir.Path);
    const ChildEnd end = SaveInChild(target, ending);
    // Ended as the signal or the exit ends it, not by a failure of its own.
    EXPECT_EQ(end.Signal, ending.Signal);
    if (ending.ExitCode != 0) {
      EXPECT_EQ(end.ExitCode, ending.ExitCode);
    }
    EXPECT_EQ(DiskState(dir.Path), before);
  }
}

TEST(SaveFilePosix, ASignalTheProgramIgnoresLetsTheSaveFinish) {
  const TempDir dir;
  const std::string target = dir / "report.pdf";
  const ChildEnd end = SaveInChild(target, {"nohup", SIGHUP, true});
  EXPECT_EQ(end.Signal, 0);
  EXPECT_EQ(end.ExitCode, 0);
  const std::map<std::string, std::string> expected = {
      {"report.pdf", "file " + std::string(70000, 'a') + std::string(70000, 'b')}};
  EXPECT_EQ(DiskState(dir.Path), expected);
}

}  // namespace
