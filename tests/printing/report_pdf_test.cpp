// trelvane-report --pdf: the printed pages of the Print command in a file.

#include <gtest/gtest.h>

#include <QPageSize>
#include <QPrinter>
#include <QProcess>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>
#include <utility>

#include "report/display_text.h"
#include "report/report_composition.h"
#include "tests/printing/disk_state.h"
#include "tests/printing/printed_pages.h"
#include "tests/support/calibration_bytes.h"
#include "tests/support/child_process.h"
#include "tests/support/qt_printers.h"
#include "tests/support/report_as_shown.h"
#include "tests/support/temp_dir.h"

namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The printer and font the report is printed with into a PDF file.
int PagesOnPaper(const QPageSize& paper, const QStringList& lines) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(paper);
  QFont font(QStringLiteral("Courier New"), 10);
  font.setFixedPitch(true);
  font.setStyleHint(QFont::TypeWriter);
  return ExpectedPageCount(printer, font, lines);
}

QString PageSizeOf(const QString& pdf) {
  QProcess pdfinfo;
  pdfinfo.start(QStringLiteral("pdfinfo"), {pdf});
  pdfinfo.waitForFinished(30000);
  const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
  return QRegularExpression(QStringLiteral("Page size:\\s+(\\S+ x \\S+)")).match(info).captured(1);
}

class ReportPdf : public testing::Test {
 protected:
  ReportPdf() {
    Cal = Dir.Write("Route 7.cal", CalibrationBytes()
                                       .Text(0x00B,
                                             "Route\x01"
                                             "7")
                                       .U16(0x05A, 1234)
                                       .Bytes);
  }
  TempDir Dir;
  std::string Cal;
};

TEST_F(ReportPdf, ThePagesHoldTheReportLaidOutAsPrinted) {
  const struct {
    std::vector<std::string> PageOptions;
    QPageSize Paper;
    const char* PointSize;
  } cases[] = {
      {{}, QPageSize(QPageSize::A4), "595 x 842"},
      {{"--page-size", "Letter"}, QPageSize(QPageSize::Letter), "612 x 792"},
  };
  for (const auto& c : cases) {
    const std::string pdf = Dir / "report.pdf";
    std::vector<std::string> arguments = {"--pdf", pdf, "--materials", Cal};
    arguments.insert(arguments.begin(), c.PageOptions.begin(), c.PageOptions.end());
    const ProcessResult result = RunProcess(TRELVANE_REPORT, arguments);
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Err, "");
    const QStringList lines = ReportAsShown(Cal, true);
    EXPECT_EQ(PrintedLines(Q(pdf)), VisibleLines(lines));
    EXPECT_EQ(PdfPageCount(Q(pdf)), PagesOnPaper(c.Paper, lines));
    EXPECT_EQ(PageSizeOf(Q(pdf)), QString::fromLatin1(c.PointSize));
  }
}

QString PdfTitleOf(const QString& pdf) {
  QProcess pdfinfo;
  pdfinfo.start(QStringLiteral("pdfinfo"), {pdf});
  pdfinfo.waitForFinished(30000);
  const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
  return QRegularExpression(QStringLiteral("Title:\\s+([^\\n]*)")).match(info).captured(1);
}

TEST_F(ReportPdf, SeveralReportsMakeOnePdfEachFromANewPage) {
  const std::string other =
      Dir.Write("Other.cal", CalibrationBytes().Text(0x00B, "County 12").Bytes);
  const std::string blank = Dir.Write("Blank.cal", CalibrationBytes().Bytes);
  const struct {
    std::vector<std::string> Files;
    QString Title;
  } cases[] = {
      {{Cal}, QStringLiteral("Route\u25A17")},
      // A truck without a name: the file's.
      {{blank}, QStringLiteral("Blank.cal")},
      {{Cal, other, Cal}, QStringLiteral("Trelvane reports")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Files.size());
    const std::string pdf = Dir / "reports.pdf";
    std::vector<std::string> arguments = {"--pdf", pdf, "--materials"};
    arguments.insert(arguments.end(), c.Files.begin(), c.Files.end());
    const ProcessResult result = RunProcess(TRELVANE_REPORT, arguments);
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Err, "");
    // Each report's pages as it would have them alone, one after another.
    QStringList lines;
    int pages = 0;
    std::vector<int> firstPages;
    for (const std::string& file : c.Files) {
      const QStringList report = ReportAsShown(file, true);
      lines += report;
      firstPages.push_back(pages);
      pages += PagesOnPaper(QPageSize(QPageSize::A4), report);
    }
    EXPECT_EQ(PrintedLines(Q(pdf)), VisibleLines(lines));
    EXPECT_EQ(PdfPageCount(Q(pdf)), pages);
    const QStringList pageTexts = PdfPageTexts(Q(pdf));
    for (std::size_t i = 0; i < c.Files.size(); ++i) {
      const QString fileName = QString::fromStdString(std::filesystem::path(c.Files[i]).filename());
      ASSERT_LT(firstPages[i], pageTexts.size());
      EXPECT_TRUE(pageTexts[firstPages[i]].startsWith(QStringLiteral("File Name: ") + fileName))
          << pageTexts[firstPages[i]].left(40).toStdString();
    }
    EXPECT_EQ(PdfTitleOf(Q(pdf)), c.Title);
  }
}

// Runs trelvane-report from a bash script that sets up its surroundings; the
// script runs the command as "$@".
ProcessResult ReportFromShell(const std::string& script,
                              const std::vector<std::string>& arguments) {
  std::vector<std::string> shellArguments = {"-c", script, "bash", TRELVANE_REPORT};
  shellArguments.insert(shellArguments.end(), arguments.begin(), arguments.end());
  return RunProcess("/bin/bash", shellArguments);
}

TEST_F(ReportPdf, AFailureLeavesEveryFileAsItWas) {
  const std::string other = Dir.Write("Other.cal", CalibrationBytes().U16(0x02E, 600).Bytes);
  const std::string linked = Dir / "linked.pdf";
  std::filesystem::create_symlink(Cal, linked);
  const std::string hardLinked = Dir / "hard-linked.pdf";
  std::filesystem::create_hard_link(Cal, hardLinked);
  const std::string earlier = Dir / "earlier.pdf";
  std::ofstream(earlier) << "%PDF-1.4\n% an earlier report\n";
  const std::string directory = Dir / "reports";
  std::filesystem::create_directory(directory);
  const std::string missing = Dir / "missing.cal";
  const std::string unwritable = Dir / "no-such-directory/report.pdf";
  const std::string run = "exec \"$@\"";
  const std::string usage = "Try 'trelvane-report --help' for more information.\n";

  const struct {
    std::string Script;
    std::vector<std::string> Arguments;
    int ExitCode;
    std::string Err;
  } cases[] = {
      {run,
       {"--pdf", Cal, Cal},
       1,
       "trelvane-report: '" + Cal +
           "' is the report's calibration file; the PDF would replace it\n"},
      {run,
       {"--pdf", linked, Cal},
       1,
       "trelvane-report: '" + linked +
           "' is the report's calibration file; the PDF would replace it\n"},
      {run,
       {"--pdf", hardLinked, Cal},
       1,
       "trelvane-report: '" + hardLinked +
           "' is the report's calibration file; the PDF would replace it\n"},
      // A slip of the fingers: another calibration file named as the output.
      {run,
       {"--pdf", other, Cal},
       1,
       "trelvane-report: '" + other + "' exists and is not a PDF file; not replaced\n"},
      {run,
       {"--pdf", unwritable, Cal},
       1,
       "trelvane-report: cannot write '" + unwritable + "': No such file or directory\n"},
      {run,
       {"--pdf", directory, Cal},
       1,
       "trelvane-report: cannot write '" + directory + "': Is a directory\n"},
      // A disk that is full after 8 KiB, part way through the PDF.
      {"trap '' XFSZ; ulimit -f 8; exec \"$@\"",
       {"--pdf", earlier, "--materials", Cal},
       1,
       "trelvane-report: cannot write '" + earlier + "': File too large\n"},
      {run,
       {"--pdf", Dir / "a.pdf", missing},
       1,
       "trelvane-report: File <" + missing + "> not found\n"},
      // Never over any of the reports' files; no PDF with a report missing.
      {run,
       {"--pdf", other, Cal, other},
       1,
       "trelvane-report: '" + other +
           "' is one of the reports' calibration files; the PDF would replace it\n"},
      {run,
       {"--pdf", Dir / "a.pdf", Cal, missing, other},
       1,
       "trelvane-report: File <" + missing + "> not found\n"},
      {run,
       {"--pdf", Dir / "a.pdf", "--format=json", Cal},
       2,
       "trelvane-report: --format does not apply to --pdf\n" + usage},
      {run,
       {"--pdf", Dir / "a.pdf", "--page-size", "A3", Cal},
       2,
       "trelvane-report: invalid page size 'A3' (A4 or Letter)\n" + usage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Arguments[1]);
    const auto before = DiskState(Dir.Path);
    const ProcessResult result = ReportFromShell(c.Script, c.Arguments);
    EXPECT_EQ(result.ExitCode, c.ExitCode);
    EXPECT_EQ(result.Err, c.Err);
    EXPECT_EQ(DiskState(Dir.Path), before);
  }
}

// What a directory entry is, without following a link: its kind and its inode.
std::pair<std::filesystem::file_type, ino_t> EntryIdentity(const std::string& path) {
  struct stat status {};
  ::lstat(path.c_str(), &status);
  return {std::filesystem::symlink_status(path).type(), status.st_ino};
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

TEST_F(ReportPdf, ThePdfGoesWholeWhereItsNameLeads) {
  const std::string earlier = Dir / "earlier.pdf";
  std::ofstream(earlier) << "%PDF-1.4\n% an earlier report\n";
  std::filesystem::permissions(earlier, std::filesystem::perms(0640));
  const std::string empty = Dir / "empty.pdf";
  std::ofstream(empty).close();
  const std::string linkTarget = Dir / "link-target.pdf";
  std::ofstream(linkTarget) << "%PDF-1.4\n% another earlier report\n";
  const std::string link = Dir / "link.pdf";
  std::filesystem::create_symlink(linkTarget, link);
  const std::string fifo = Dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string fromFifo = Dir / "from-fifo";
  // A device of our own: the machine's own must never be a test's target.
  const std::string device = Dir / "null";
  const bool haveDevice = ::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
  const std::string log = Dir / "log";
  std::ofstream(log) << "log\n";
  const std::string run = "exec \"$@\"";

  const struct {
    std::string Script;
    std::string Target;  // the name given to --pdf
    std::string PdfAt;   // where the PDF can be read back, after Before; empty for nowhere
    std::string Before;
    std::string SameEntry;  // an entry that must stay what it was, also the same inode
    std::filesystem::perms Perms = std::filesystem::perms::unknown;  // of PdfAt afterwards
  } cases[] = {
      {run, Dir / "new.pdf", Dir / "new.pdf", "", ""},
      {run, earlier, earlier, "", "", std::filesystem::perms(0640)},
      {run, empty, empty, "", ""},
      {run, link, linkTarget, "", link},
      // Not valid UTF-8: the name's bytes are the file's name.
      {run, Dir / "\xFF\xFE.pdf", Dir / "\xFF\xFE.pdf", "", ""},
      {run, fifo, fromFifo, "", fifo},
      {run, device, "", "", haveDevice ? device : ""},
      // Standard output, appended to: the PDF follows what the log held.
      {"exec \"$@\" >>'" + log + "'", "/proc/self/fd/1", log, "log\n", log},
  };
  const QStringList lines = ReportAsShown(Cal, false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Target);
    if (c.Target == device && !haveDevice) {
      std::cout << "No device node of our own (mknod is not allowed here): skipped\n";
      continue;
    }
    const auto entryBefore = EntryIdentity(c.SameEntry);
    // The pipe's reader, and its end should the command never open the pipe.
    std::thread reader;
    if (c.Target == fifo)
      reader = std::thread([&] { std::ofstream(fromFifo, std::ios::binary) << Slurp(fifo); });
    const ProcessResult result = ReportFromShell(c.Script, {"--pdf", c.Target, Cal});
    if (reader.joinable()) {
      ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
      reader.join();
    }
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Err, "");
    if (!c.SameEntry.empty()) {
      EXPECT_EQ(EntryIdentity(c.SameEntry), entryBefore);
    }
    if (c.Perms != std::filesystem::perms::unknown) {
      EXPECT_EQ(std::filesystem::status(c.PdfAt).permissions(), c.Perms);
    }
    if (c.PdfAt.empty())
      continue;
    const std::string written = Slurp(c.PdfAt);
    ASSERT_EQ(written.substr(0, c.Before.size()), c.Before);
    const TempDir readBack;
    const std::string body = written.substr(c.Before.size());
    const std::string pdf =
        readBack.Write("read-back.pdf", std::vector<std::uint8_t>(body.begin(), body.end()));
    EXPECT_EQ(PrintedLines(Q(pdf)), VisibleLines(lines));
  }
  // Nothing else appeared beside the files written: no temporary file is left.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Dir.Path))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected = {
      "Route 7.cal", "\xFF\xFE.pdf",    "earlier.pdf", "empty.pdf", "fifo",
      "from-fifo",   "link-target.pdf", "link.pdf",    "log",       "new.pdf"};
  if (haveDevice)
    expected.push_back("null");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
}

}  // namespace
