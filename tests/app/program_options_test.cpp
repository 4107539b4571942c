// The desktop program's command line: what it asks for, and the program run
// with --help, --version or a bad option, where it needs no display.

#include "app/program_options.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "report/version_text.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace {

using Strings = std::vector<std::string>;

TEST(ProgramOptions, SeparateTheProgramsOwnFromQtsOptions) {
  const struct {
    Strings Arguments;
    bool Help;
    bool Version;
    std::optional<std::string> File;
    Strings QtArguments;
  } cases[] = {
      {{}, false, false, std::nullopt, {}},
      {{"route 7.cal"}, false, false, "route 7.cal", {}},
      {{"--help"}, true, false, std::nullopt, {}},
      {{"--version", "a.cal"}, false, true, "a.cal", {}},
      // GNU's forms: a short option, a shortened long one, options after FILE.
      {{"-h"}, true, false, std::nullopt, {}},
      {{"a.cal", "--vers"}, false, true, "a.cal", {}},
      {{"--he", "-platform", "offscreen"}, true, false, std::nullopt, {"-platform", "offscreen"}},
      // Qt's options keep their values, with one dash or two, also "=" forms.
      {{"-platform", "offscreen", "a.cal", "--style", "Fusion"},
       false,
       false,
       "a.cal",
       {"-platform", "offscreen", "--style", "Fusion"}},
      {{"-style=Fusion", "-reverse", "--qwindowtitle", "a.cal"},
       false,
       false,
       std::nullopt,
       {"-style=Fusion", "-reverse", "--qwindowtitle", "a.cal"}},
      // After "--" every argument is the file, whatever it looks like.
      {{"--", "-platform"}, false, false, "-platform", {}},
      {{"-"}, false, false, "-", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Arguments));
    const ProgramOptions options = ParseProgramOptions(c.Arguments);
    EXPECT_EQ(options.Help, c.Help);
    EXPECT_EQ(options.Version, c.Version);
    EXPECT_EQ(options.File, c.File);
    EXPECT_EQ(options.QtArguments, c.QtArguments);
  }
}

TEST(ProgramOptions, RefuseWhatTheyCannotUnderstand) {
  const struct {
    Strings Arguments;
    std::string Message;
  } cases[] = {
      {{"--bogus"}, "unrecognized option '--bogus'"},
      {{"--help=all"}, "option '--help' doesn't allow an argument"},
      // Qt's options are spelled out; with one dash they are no long options.
      {{"--plat", "offscreen"}, "unrecognized option '--plat'"},
      {{"-platform=offscreen"}, "invalid option -- 'p'"},
      {{"a.cal", "b.cal"}, "extra operand 'b.cal': one FILE at most"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    try {
      ParseProgramOptions(c.Arguments);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(error.what(), c.Message);
    }
  }
}

// Runs the program from bash without a display; the script sets up its
// standard output and runs it as "$@".
ProcessResult RunWithoutDisplay(const std::string& script, const Strings& arguments) {
  Strings shellArguments = {"-c", "unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; " + script,
                            "bash", std::filesystem::absolute(TRELVANE).string()};
  shellArguments.insert(shellArguments.end(), arguments.begin(), arguments.end());
  return RunProcess("/bin/bash", shellArguments);
}

TEST(ProgramOptions, HelpVersionAndUsageErrorsNeedNoDisplay) {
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
