#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"
#include "tests/cli/json_tree.h"
#include "tests/support/calibration_bytes.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string ReportProgram = std::filesystem::absolute(TRELVANE_REPORT).string();

// Runs trelvane-report from a bash script that sets up its standard output;
// the script runs the command as "$@".
ProcessResult ReportFromShell(const std::string& script,
                              const std::vector<std::string>& arguments) {
  std::vector<std::string> shellArguments = {"-c", script, "bash", ReportProgram};
  shellArguments.insert(shellArguments.end(), arguments.begin(), arguments.end());
  return RunProcess("/bin/bash", shellArguments);
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// A pipe whose reader has gone ends the command with SIGPIPE, silently, as
// it ends any other command; where the caller ignores SIGPIPE it is a write
// error like any other. The test process may have inherited it ignored.
class DefaultSigpipe {
 public:
  DefaultSigpipe() : Previous(std::signal(SIGPIPE, SIG_DFL)) {}
  ~DefaultSigpipe() { std::signal(SIGPIPE, Previous); }
  DefaultSigpipe(const DefaultSigpipe&) = delete;
  DefaultSigpipe& operator=(const DefaultSigpipe&) = delete;

 private:
  void (*Previous)(int);
};

TEST(ReportCliPosix, NoFailedWriteToStandardOutputGoesUnreported) {
  const TempDir dir;
  const std::string file = dir.Write("first.cal", CalibrationBytes().U16(0x02E, 600).Bytes);
  const std::string other = dir.Write("other.cal", CalibrationBytes(100).Bytes);
  const std::string limited = dir / "limited.txt";
  // A device of our own that refuses every write: the machine's own must
  // never be a test's target.
  const std::string full = dir / "full";
  const bool haveFull = ::mknod(full.c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0;
  if (!haveFull)
    std::cout << "No device node of our own (mknod is not allowed here): full disk skipped\n";
  const std::string toFull = "exec \"$@\" >'" + full + "'";
  const std::string noSpace = "trelvane-report: write error: No space left on device\n";
  const std::string closed = "trelvane-report: write error: Bad file descriptor\n";

  struct Case {
    std::string Script;
    std::vector<std::string> Arguments;
    int ExitCode;
    std::string Err;
    bool FillsLimitedFile;  // the first 12 KiB of the output reach limited.txt
  };
  std::vector<Case> cases;
  // However many reports fill the output buffer before the device refuses
  // them, the last flush must not hide a write that failed earlier.
  for (int count = 1; count <= 25 && haveFull; ++count) {
    for (const char* options : {"", "--materials", "--format=json", "--format=csv"}) {
      std::vector<std::string> arguments(static_cast<std::size_t>(count), file);
      if (*options != '\0')
        arguments.insert(arguments.begin(), options);
      cases.push_back({toFull, arguments, 1, noSpace, false});
    }
  }
  std::vector<std::string> manyWithMaterials(25, file);
  manyWithMaterials.insert(manyWithMaterials.begin(), "--materials");
  if (haveFull) {
    cases.push_back({toFull, {"--help"}, 1, noSpace, false});
    cases.push_back({toFull, {"--version"}, 1, noSpace, false});
    // Where 1 says "different" or "warnings", a failed write is trouble: 2.
    cases.push_back({toFull, {"--diff", file, other}, 2, noSpace, false});
    cases.push_back({toFull, {"--diff", "--format=json", file, file}, 2, noSpace, false});
    cases.push_back({toFull, {"--check", other}, 2, noSpace, false});
  }
  cases.push_back({"exec \"$@\" >&-", {file}, 1, closed, false});
  cases.push_back({"exec \"$@\" >&-", {"--diff", file, other}, 2, closed, false});
  cases.push_back({"exec \"$@\" >&-", {"--help"}, 1, closed, false});
  cases.push_back({"exec \"$@\" >&-", {"--version"}, 1, closed, false});
  // A file system that is full after 12 KiB.
  cases.push_back({"trap '' XFSZ; ulimit -f 12; exec \"$@\" >'" + limited + "'", manyWithMaterials,
                   1, "trelvane-report: write error: File too large\n", true});
  // A reader that goes away.
  cases.push_back(
      {"\"$@\" | true; exit \"${PIPESTATUS[0]}\"", manyWithMaterials, 128 + SIGPIPE, "", false});

  const std::string fullOutput = RunProcess(ReportProgram, manyWithMaterials).Out;
  const DefaultSigpipe sigpipe;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Script + " with " + std::to_string(c.Arguments.size()) + " arguments, " +
                 c.Arguments.front());
    const ProcessResult result = ReportFromShell(c.Script, c.Arguments);
    EXPECT_EQ(result.ExitCode, c.ExitCode);
    EXPECT_EQ(result.Err, c.Err);
    if (c.FillsLimitedFile) {
      const std::string written = Slurp(limited);
      EXPECT_EQ(written.size(), 12u * 1024);
      EXPECT_EQ(written, fullOutput.substr(0, written.size()));
    }
  }
}

TEST(ReportCliPosix, NamesInMessagesCannotSteerTheTerminal) {
  // An escape sequence that would set the terminal's title, and an overlong "/".
  const TempDir dir;
  const ProcessResult result = RunProcess(TRELVANE_REPORT, {dir / "\x1B]0;x\x07\xC0\xAF.cal"});
  const std::string p = "\xE2\x96\xA1";  // the placeholder
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Err,
            "trelvane-report: File <" + (dir / "") + p + "]0;x" + p + p + p + ".cal> not found\n");
}

// The exports' time is the file's own second in the zone of TZ, with its offset.
TEST(ReportCliPosix, ExportedTimesCarryTheZonesOffset) {
  const TempDir dir;
  const std::string file = dir.Write("first.cal", CalibrationBytes().Bytes);
  SetModificationTime(file, Utc(2009, 7, 3, 14, 5, 9));
  const struct {
    const char* Zone;
    std::string Modified;
  } cases[] = {
      {"UTC0", "2009-07-03T14:05:09+00:00"},
      {"<+0230>-2:30", "2009-07-03T16:35:09+02:30"},
      {"<-05>5", "2009-07-03T09:05:09-05:00"},
  };
  const std::string previous = std::getenv("TZ") != nullptr ? std::getenv("TZ") : "";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Zone);
    ::setenv("TZ", c.Zone, 1);
    const ProcessResult result = RunProcess(ReportProgram, {"--format=csv", file});
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_NE(result.Out.find("\r\n" + file + "," + c.Modified + ","), std::string::npos)
        << result.Out.substr(0, 200);
  }
  ::setenv("TZ", previous.c_str(), 1);
}

// File names are bytes here, UTF-8 or not: in the JSON every ill-formed part
// of one becomes U+FFFD as in the nlohmann-json dump the command once wrote,
// and the rest is kept or escaped alike.
TEST(ReportCliPosix, JsonFileNamesAreTheTreeDumpByteForByte) {
  std::set<std::string> names = {
      "quote\"back\\slash.cal",
      "controls \x01\x08\t\n\x0C\r\x1B\x1F\x7F.cal",
      "valid \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBF\xBF.cal",
      "stray \x80\xBF\xFE\xFF.cal",
      "overlong \xC0\xAF \xC1\x81 \xE0\x80\xAF \xF0\x80\x80\xAF.cal",
      "surrogate \xED\xA0\x80 \xED\xBF\xBF.cal",
      "beyond \xF4\x90\x80\x80 \xF5\x80\x80\x80.cal",
      "cut \xC3 \xE2\x82 \xF0\x9F\x98 \xE2\xC3\xA9.cal",
      "cut at the end \xF0\x9F\x98",
  };
  // And random ones: any byte a name may hold, but no wildcard the command
  // refuses.
  std::mt19937 random(21);
  std::uniform_int_distribution<int> anyByte(1, 255);
  std::uniform_int_distribution<std::size_t> length(1, 12);
  while (names.size() < 300) {
    std::string name(length(random), ' ');
    for (char& c : name) {
      do
        c = static_cast<char>(anyByte(random));
      while (c == '/' || c == '*' || c == '?');
    }
    if (name != "." && name != "..")
      names.insert(name);
  }

  const CliRun run;
  std::vector<std::string> arguments = {"--format=json", "--"};
  std::string expected = "[";
  const std::vector<ReportField> fields = ReportFields(CalibrationRecord(), false);
  for (const std::string& name : names) {
    run.Write(name, CalibrationBytes().Bytes);
    arguments.push_back(name);
    expected.append(expected.size() == 1 ? "\n  " : ",\n  ")
        .append(JsonTree::Report(name, "2009-07-03T14:05:09+00:00", 2048, fields));
  }
  expected.append("\n]\n");
  const ProcessResult result = run(arguments);
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(result.Err, "");
  EXPECT_EQ(result.Out, expected);
}

}  // namespace

namespace {

// trelvane-report looks for its PDF module beside itself: a copy of the
// command with no module, with a file that is no library, and with a library
// that lacks the module's function.
TEST(ReportCliPosix, APdfModuleThatCannotBeUsedIsNamedInTheError) {
  const struct {
    const char* Name;
    std::string Module;  // copied beside the command as trelvane-pdf.so; empty: none
    std::string ErrStart;
  } cases[] = {
      {"no module", "",
       "trelvane-report: PDF output is not installed (trelvane-pdf.so not found)\n"},
      {"not a library", "not-a-library", "trelvane-report: cannot load the PDF output: "},
      {"a library without the function", EMPTY_MODULE,
       "trelvane-report: the PDF output module is damaged\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TempDir dir;
    const std::string command = dir / "trelvane-report";
    std::filesystem::copy_file(ReportProgram, command);
    if (c.Module == "not-a-library")
      dir.Write("trelvane-pdf.so", {'%', 'P', 'D', 'F'});
    else if (!c.Module.empty())
      std::filesystem::copy_file(c.Module, dir / "trelvane-pdf.so");
    const std::string calibration = dir.Write("a.cal", CalibrationBytes().Bytes);
    const ProcessResult result = RunProcess(command, {"--pdf", dir / "out.pdf", calibration});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err.substr(0, c.ErrStart.size()), c.ErrStart) << result.Err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.pdf"));
  }
}

}  // namespace
