// The desktop program run with --help, --version or a bad option, where it
// needs no display: what main makes of its command line.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <string>
#include <vector>

#include "options/program_options.h"
#include "options/program_version.h"
#include "options/version_text.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace {

using Strings = std::vector<std::string>;

// Runs the program from bash without a display; the script sets up its
// standard output and runs it as "$@".
ProcessResult RunWithoutDisplay(const std::string& script, const Strings& arguments) {
  Strings shellArguments = {"-c", "unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; " + script,
                            "bash", std::filesystem::absolute(TRELVANE).string()};
  shellArguments.insert(shellArguments.end(), arguments.begin(), arguments.end());
  return RunProcess("/bin/bash", shellArguments);
}

TEST(ProgramStart, HelpVersionAndUsageErrorsNeedNoDisplay) {
  const TempDir dir;
  // A device of our own that refuses every write as a full disk does.
  const std::string full = dir / "full";
  const bool haveFull = ::mknod(full.c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0;
  const std::string usage = "Try 'trelvane --help' for more information.\n";
  const struct {
    std::string Script;
    Strings Arguments;
    int ExitCode;
    std::string Out;
    std::string Err;
  } cases[] = {
      {"exec \"$@\"", {"--help"}, 0, ProgramUsageText(), ""},
      {"exec \"$@\"", {"-h"}, 0, ProgramUsageText(), ""},
      {"exec \"$@\"", {"--version"}, 0, VersionText("trelvane", TRELVANE_VERSION), ""},
      {"exec \"$@\"",
       {"--bogus", "a.cal"},
       2,
       "",
       "trelvane: unrecognized option '--bogus'\n" + usage},
      {"exec \"$@\"",
       {"a.cal", "b.cal"},
       2,
       "",
       "trelvane: extra operand 'b.cal': one FILE at most\n" + usage},
      {"exec \"$@\" >&-", {"--help"}, 1, "", "trelvane: write error: Bad file descriptor\n"},
      {"exec \"$@\" >\"$FULL\"",
       {"--version"},
       1,
       "",
       "trelvane: write error: No space left on device\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Script + " " + testing::PrintToString(c.Arguments));
    if (!haveFull && c.Script.find("$FULL") != std::string::npos)
      continue;  // no device node may be made here
    const ProcessResult result = RunWithoutDisplay("FULL='" + full + "'; " + c.Script, c.Arguments);
    EXPECT_EQ(result.ExitCode, c.ExitCode);
    EXPECT_EQ(result.Out, c.Out);
    EXPECT_EQ(result.Err, c.Err);
  }
}

}  // namespace
