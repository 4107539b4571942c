/*
 * Runs the built command as a child process and checks its exit code, standard output and
 * messages. The expected report text is composed inside the test process from the same calibration
 * file, so these tests cover what the command line adds: separators, conversion to UTF-8, option
 * rules and error messages. The fixture writes two calibration files into a temporary directory
 * before each test. Composed text is unconverted and can therefore be compared in full with --raw
 * output only.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "report/line_list.h"
#include "report/report_composition.h"
#include "report/text_format.h"
#include "tests/support/calibration_bytes.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

// These tests run with TZ=UTC and LC_ALL=C.
namespace {

using namespace std::string_literals;

// Made absolute before any test changes the current directory.
const std::string ReportProgram = std::filesystem::absolute(TRELVANE_REPORT).string();

// The child starts in the current directory of the test process, which the case of the dashed file
// name relies on.
ProcessResult Report(const std::vector<std::string>& arguments) {
  return RunProcess(ReportProgram, arguments);
}

// Every line gets a line end, the last one too, so reports can be joined with nothing but the form
// feed line between them.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\n";
  return text;
}

// The lines are collected in memory as ShowCalibrationFile composes them, in their original bytes.
// The file must still exist when this is called.
std::string ComposedReport(const std::string& path, bool showMaterials) {
  VectorLineList lines;
  ShowCalibrationFile(path, showMaterials, lines);
  return Joined(lines.Lines);
}

class ReportCli : public testing::Test {
 protected:
  // The s suffix gives the literal its full length; as a plain C string the name would end at the
  // zero byte, and the x, the tab and the y would be lost.
  ReportCli() {
    // A truck name with a degree sign, a zero byte and a tab inside.
    First = Dir.Write("first.cal",
                      CalibrationBytes().Text(0x00B, "Plow 3\xB0\0x\ty"s).U8(0x008, 1).Bytes);
    // The value makes this report differ from the first, so swapped reports would be noticed. The
    // file must also stay free of warnings, because a --check of it is expected to exit with 0.
    Second = Dir.Write("second.cal", CalibrationBytes().U16(0x02E, 600).Bytes);
  }
  TempDir Dir;
  std::string First;
  std::string Second;
};

// The separator is a form feed on a line of its own, between two reports and not after the last.
TEST_F(ReportCli, RawWritesTheComposedBytesAndSeparatesReportsWithAFormFeed) {
  const ProcessResult result = Report({"--raw", First, Second});
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(result.Err, "");
  EXPECT_EQ(result.Out, ComposedReport(First, false) + "\f\n" + ComposedReport(Second, false));
}

TEST_F(ReportCli, ConvertsToUtf8WithPlaceholdersByDefault) {
  const ProcessResult result = Report({First});
  EXPECT_EQ(result.ExitCode, 0);
  // The value is right-aligned in 30 columns, counted in characters of the original name: its 11
  // characters leave 19 spaces. Counting the UTF-8 bytes would give 16, since the degree sign
  // takes two and each placeholder three.
  const std::string truckLine = PadRight(40, "Truck Name:") + std::string(30 - 11, ' ') +
                                "Plow 3\xC2\xB0\xE2\x96\xA1x\xE2\x96\xA1y";
  EXPECT_NE(result.Out.find(truckLine + "\n"), std::string::npos) << result.Out;
  // The zero byte of the name must have become a placeholder and not reach the output as it is.
  EXPECT_EQ(result.Out.find('\0'), std::string::npos);
}

TEST_F(ReportCli, MaterialsGiveTheLongReport) {
  const ProcessResult result = Report({"--raw", "--materials", Second});
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(result.Out, ComposedReport(Second, true));
  // The fixed count catches a line lost from the composition itself, which the comparison above
  // would miss because both sides would shrink together.
  EXPECT_EQ(std::count(result.Out.begin(), result.Out.end(), '\n'), 335);
}

// A missing file, a directory and a wildcard get the same message, in the order given. The
// wildcard would match both fixture files, but it is not expanded. Skipped files leave no
// separator behind: one form feed stands between the two reports that were written.
TEST_F(ReportCli, FilesNotFoundAreReportedAndTheOthersStillWritten) {
  const std::string missing = Dir / "missing.cal";
  const ProcessResult result =
      Report({"--raw", First, missing, Dir.Path.string(), Dir / "*.cal", Second});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Err, "trelvane-report: File <" + missing + "> not found\n" +
                            "trelvane-report: File <" + Dir.Path.string() + "> not found\n" +
                            "trelvane-report: File <" + (Dir / "*.cal") + "> not found\n");
  EXPECT_EQ(result.Out, ComposedReport(First, false) + "\f\n" + ComposedReport(Second, false));
}

TEST_F(ReportCli, CommandLineHandling) {
  // OutStart is only the beginning of the expected output, while Err is the whole of it.
  const struct {
    std::vector<std::string> Arguments;
    int ExitCode;
    std::string OutStart;
    std::string Err;
  } cases[] = {
      {{"--help"}, 0, "Usage: trelvane-report [OPTION]... FILE...\n", ""},
      {{"-h"}, 0, "Usage: trelvane-report [OPTION]... FILE...\n", ""},
      {{"--version"}, 0, "trelvane-report " TRELVANE_VERSION "\n", ""},
      // A long option may be shortened as long as it names one option.
      {{"--vers"}, 0, "trelvane-report " TRELVANE_VERSION "\n", ""},
      {{"--bogus", "x.cal"},
       2,
       "",
       "trelvane-report: unrecognized option '--bogus'\n"
       "Try 'trelvane-report --help' for more information.\n"},
      {{},
       2,
       "",
       "trelvane-report: missing calibration file operand\n"
       "Try 'trelvane-report --help' for more information.\n"},
      // An empty output name is a slip, not a wish for text on standard output.
      {{"--pdf", "", "x.cal"},
       2,
       "",
       "trelvane-report: --pdf needs a file name\n"
       "Try 'trelvane-report --help' for more information.\n"},
      {{"--pdf=", "x.cal"},
       2,
       "",
       "trelvane-report: --pdf needs a file name\n"
       "Try 'trelvane-report --help' for more information.\n"},
      {{"--page-size", "Letter", "x.cal"},
       2,
       "",
       "trelvane-report: --page-size needs --pdf\n"
       "Try 'trelvane-report --help' for more information.\n"},
  };
  for (const auto& c : cases) {
    const ProcessResult result = Report(c.Arguments);
    EXPECT_EQ(result.ExitCode, c.ExitCode);
    EXPECT_EQ(result.Out.substr(0, c.OutStart.size()), c.OutStart);
    EXPECT_EQ(result.Err, c.Err);
  }
  // Options that would be ignored in the mode asked for are refused.
  const struct {
    std::vector<std::string> Arguments;
    // The text between the program name and the hint to try --help; both are added in the loop
    // below. The files named here are not created by this test, and as the messages are compared
    // whole, a refusal must come without any complaint about a file.
    std::string Message;
  } refused[] = {
      {{"--format", "xml", "x.cal"}, "invalid format 'xml' (text, json or csv)"},
      {{"--format"}, "option '--format' requires an argument"},
      {{"x.cal", "--pdf"}, "option '--pdf' requires an argument"},
      {{"x.cal", "--form"}, "option '--format' requires an argument"},
      {{"--p=out.pdf", "x.cal"},
       "option '--p=out.pdf' is ambiguous; possibilities: '--pdf' '--page-size'"},
      {{"--raw=yes", "x.cal"}, "option '--raw' doesn't allow an argument"},
      {{"-x", "x.cal"}, "invalid option -- 'x'"},
      {{"--diff", "--check", "a.cal", "b.cal"}, "--diff cannot be combined with --check"},
      {{"--check", "--pdf=out.pdf", "a.cal"}, "--check cannot be combined with --pdf"},
      {{"--diff", "a.cal"}, "--diff needs a reference file and at least one file to compare"},
      {{"--diff", "--format=csv", "a.cal", "b.cal"}, "--diff writes text or json"},
      {{"--diff", "--raw", "a.cal", "b.cal"}, "--raw applies to the text report only"},
      {{"--check", "--format=json", "a.cal"}, "--check writes text only"},
      {{"--check", "--raw", "a.cal"}, "--raw applies to the text report only"},
      {{"--raw", "--format=json", "a.cal"}, "--raw applies to the text report only"},
      {{"--raw", "--format=csv", "a.cal"}, "--raw applies to the text report only"},
      {{"--pdf=out.pdf", "--format=text", "a.cal"}, "--format does not apply to --pdf"},
      {{"--pdf=out.pdf", "--raw", "a.cal"}, "--raw applies to the text report only"},
  };
  for (const auto& c : refused) {
    const ProcessResult result = Report(c.Arguments);
    // The message tells which case failed, as the loop sets no trace.
    EXPECT_EQ(result.ExitCode, 2) << c.Message;
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(result.Err, "trelvane-report: " + c.Message +
                              "\nTry 'trelvane-report --help' for more information.\n");
  }
  // Redundant but meaningful: the text format said aloud, and the materials
  // that a comparison and a check always include.
  EXPECT_EQ(Report({"--format=text", "--raw", First}).Out, ComposedReport(First, false));
  // A file compared with itself has no differences, so 0 also shows that the extra options were
  // accepted; a refusal would give 2.
  EXPECT_EQ(Report({"--diff", "--materials", "--format", "text", First, First}).ExitCode, 0);
  EXPECT_EQ(Report({"--check", "--materials", Second}).ExitCode, 0);
  // Shortened options, and options after the files.
  EXPECT_EQ(Report({First, "--mat", "--form", "text", "--ra"}).Out, ComposedReport(First, true));
  // After "--" a name that starts with "-" is a file.
  const std::string dashed = Dir.Write("-dashed.cal", CalibrationBytes().Bytes);
  // A full path would not begin with "-", so the command has to run inside the directory and get
  // the bare name. The expected text is still composed from the full path.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(Dir.Path);
  EXPECT_EQ(Report({"--raw", "--", "-dashed.cal"}).Out, ComposedReport(dashed, false));
  // The checks above are EXPECT and not ASSERT, so a failure still gets here and later tests start
  // in the directory they expect.
  std::filesystem::current_path(previous);
}

}  // namespace
