// trelvane-report --pdf: the printed pages of the Print command in a file.

#include <gtest/gtest.h>

#include <QPageSize>
#include <QPrinter>
#include <QProcess>

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>

#include "report/display_text.h"
#include "report/report_composition.h"
#include "tests/printing/disk_state.h"
#include "tests/printing/printed_pages.h"
#include "tests/support/calibration_bytes.h"
#include "tests/support/child_process.h"
#include "tests/support/fifo_reader.h"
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
       "trelvane-report: '" + directory + "' is not a regular file\n"},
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

// Who a case is run by: anyone; root, who alone may replace another user's
// file; an ordinary user, whom permissions stop; an ordinary user on files
// that root made.
enum class RunBy { Anyone, Root, OrdinaryUser, OrdinaryUserAfterRoot };

constexpr uid_t NobodyUser = 65534;
constexpr gid_t NogroupGroup = 65534;

std::string Replaced(std::string text, std::string_view pattern, const std::string& by) {
  for (std::size_t at = text.find(pattern); at != std::string::npos;
       at = text.find(pattern, at + by.size()))
    text.replace(at, pattern.size(), by);
  return text;
}

bool MakeSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path)
    return false;
  std::copy(path.begin(), path.end(), address.sun_path);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const bool bound =
      ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(socket);
  return bound;
}

TEST_F(ReportPdf, EachKindOfTargetGetsTheWholePdfOrAMessageAndNothingElse) {
  const bool asRoot = ::geteuid() == 0;
  // A directory an ordinary user may enter, with the command and its PDF
  // module, and one for the files that the user owns and may write in.
  const TempDir work;
  std::filesystem::permissions(work.Path, std::filesystem::perms(0755));
  const std::filesystem::path bin = work.Path / "bin";
  std::filesystem::create_directory(bin);
  const std::filesystem::path command = std::filesystem::path(TRELVANE_REPORT);
  std::filesystem::copy_file(command, bin / command.filename());
  std::filesystem::copy_file(command.parent_path() / "trelvane-pdf.so", bin / "trelvane-pdf.so");
  const std::string files = work / "files";
  std::filesystem::create_directory(files);
  std::filesystem::permissions(files, std::filesystem::perms(0755));
  const auto ownedByUser = [asRoot](const std::string& path) {
    return !asRoot || ::lchown(path.c_str(), NobodyUser, NogroupGroup) == 0;
  };
  ASSERT_TRUE(ownedByUser(files));
  // Qt's runtime directory for the ordinary user: the test's own is root's,
  // and one it may not use makes Qt complain on standard error.
  const std::string runtime = work / "runtime";
  std::filesystem::create_directory(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms(0700));
  ASSERT_TRUE(ownedByUser(runtime));
  const std::string cal = files + "/a.cal";
  std::filesystem::copy_file(Cal, cal);
  std::filesystem::permissions(cal, std::filesystem::perms(0644));

  const std::string earlierPdf = "%PDF-1.4\n% an earlier report\n";
  // An earlier PDF of the user's, with the given permissions.
  const auto earlier = [&](std::filesystem::perms perms) {
    return [&, perms](const std::string& path) {
      std::ofstream(path) << earlierPdf;
      std::filesystem::permissions(path, perms);
      return ownedByUser(path);
    };
  };
  // A node of a device no driver serves (major numbers 240 to 254 are for
  // local use), so that a wrong open reaches no device.
  const auto deviceNode = [](mode_t kind, unsigned major) {
    return [kind, major](const std::string& path) {
      return ::mknod(path.c_str(), kind | 0600, makedev(major, 0)) == 0;
    };
  };
  const auto linkTo = [](const std::string& to) {
    return [to](const std::string& path) {
      std::filesystem::create_symlink(to, path);
      return true;
    };
  };
  const auto fifo = [](const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; };
  const auto hasMode = [](std::filesystem::perms perms) {
    return [perms](const std::string& path) {
      EXPECT_EQ(std::filesystem::status(path).permissions(), perms);
    };
  };
  const std::string run = "exec \"$@\"";
  const std::string toPipe = "\"$@\" | cat > '{dir}/from-pipe.pdf'; exit \"${PIPESTATUS[0]}\"";
  const std::string notRegular = "trelvane-report: '%s' is not a regular file\n";

  const struct {
    std::string Target;  // in files, or a name of its own
    std::function<bool(const std::string& path)> Make;
    RunBy By;
    std::string Script;
    int ExitCode;
    std::string Err;      // %s for the target as given
    std::string PdfAt;    // in files, where the PDF is to be found; empty for nowhere
    bool Reader = false;  // a FIFO's reader takes the PDF
    std::function<void(const std::string& path)> Check = {};
  } cases[] = {
      {"block-device.pdf", deviceNode(S_IFBLK, 240), RunBy::Anyone, run, 1, notRegular, ""},
      {"char-device.pdf", deviceNode(S_IFCHR, 241), RunBy::Anyone, run, 1, notRegular, ""},
      {"socket.pdf", MakeSocket, RunBy::Anyone, run, 1, notRegular, ""},
      {"no-reader.pdf", fifo, RunBy::Anyone, run, 1, "trelvane-report: '%s' has no reader\n", ""},
      {"reader.pdf", fifo, RunBy::Anyone, run, 0, "", "", true},
      {"/dev/stdout", nullptr, RunBy::Anyone, toPipe, 0, "", "from-pipe.pdf"},
      {"-", nullptr, RunBy::Anyone, toPipe, 0, "", "from-pipe.pdf"},
      // A rename needs only the directory's permission, the file's says no.
      {"read-only.pdf", earlier(std::filesystem::perms(0444)), RunBy::OrdinaryUser, run, 1,
       "trelvane-report: cannot write '%s': Permission denied\n", "", false,
       hasMode(std::filesystem::perms(0444))},
      {"write-only.pdf", earlier(std::filesystem::perms(0200)), RunBy::OrdinaryUser, run, 1,
       "trelvane-report: cannot read '%s': Permission denied\n", ""},
      // Root's file that anyone may write, in the user's directory: the user
      // could replace it, but not as root's.
      {"roots.pdf",
       [&](const std::string& path) {
         std::ofstream(path) << earlierPdf;
         std::filesystem::permissions(path, std::filesystem::perms(0666));
         return true;
       },
       RunBy::OrdinaryUserAfterRoot, run, 1,
       "trelvane-report: '%s' would lose its owner or group; not replaced\n", ""},
      // Another user's file stays that user's, and private.
      {"theirs.pdf", earlier(std::filesystem::perms(0600)), RunBy::Root, run, 0, "", "theirs.pdf",
       false,
       [](const std::string& path) {
         struct stat status {};
         ASSERT_EQ(::stat(path.c_str(), &status), 0);
         EXPECT_EQ(status.st_uid, NobodyUser);
         EXPECT_EQ(status.st_gid, NogroupGroup);
         EXPECT_EQ(status.st_mode & 07777, 0600u);
       }},
      {"dangling.pdf", linkTo("made-through-link.pdf"), RunBy::Anyone, run, 0, "",
       "made-through-link.pdf"},
      {"into-missing.pdf", linkTo("missing/report.pdf"), RunBy::Anyone, run, 1,
       "trelvane-report: cannot write '%s': No such file or directory\n", ""},
      {"loop.pdf", linkTo("loop-back.pdf"), RunBy::Anyone, run, 1,
       "trelvane-report: cannot write '%s': Too many levels of symbolic links\n", ""},
      {std::string(250, 'n') + ".pdf", nullptr, RunBy::Anyone, run, 0, "",
       std::string(250, 'n') + ".pdf"},
      // A disk full after 8 KiB, with the signal of the file size limit left
      // as it ends a program by default.
      {"big.pdf", earlier(std::filesystem::perms(0644)), RunBy::Anyone,
       "trap - XFSZ; ulimit -f 8; exec \"$@\"", 1,
       "trelvane-report: cannot write '%s': File too large\n", ""},
  };
  ASSERT_TRUE(linkTo("loop.pdf")(files + "/loop-back.pdf"));
  const QStringList lines = ReportAsShown(cal, false);
  for (const auto& c : cases) {
    const std::string target =
        c.Target.starts_with('/') || c.Target == "-" ? c.Target : files + "/" + c.Target;
    SCOPED_TRACE(c.Target);
    if ((c.By == RunBy::Root || c.By == RunBy::OrdinaryUserAfterRoot) && !asRoot) {
      std::cout << c.Target << ": needs root, skipped\n";
      continue;
    }
    if (c.Make && !c.Make(target)) {
      std::cout << c.Target << ": cannot be made here (" << std::strerror(errno) << "), skipped\n";
      continue;
    }
    std::optional<FifoReader> reader;
    if (c.Reader) {
      reader.emplace(target);
      ASSERT_TRUE(reader->IsOpen());
      reader->Start();
    }
    std::map<std::string, std::string> before = DiskState(files);
    std::vector<std::string> arguments = {(bin / command.filename()).string(), "--pdf", target,
                                          cal};
    if ((c.By == RunBy::OrdinaryUser || c.By == RunBy::OrdinaryUserAfterRoot) && asRoot)
      arguments.insert(arguments.begin(), {"setpriv", "--reuid=65534", "--regid=65534",
                                           "--clear-groups", "env", "XDG_RUNTIME_DIR=" + runtime});
    arguments.insert(arguments.begin(), {"-c", Replaced(c.Script, "{dir}", files), "bash"});
    const ProcessResult result = RunProcess("/bin/bash", arguments);
    const std::string fromReader = reader ? reader->Finish() : std::string();

    EXPECT_EQ(result.ExitCode, c.ExitCode);
    EXPECT_EQ(result.Err, Replaced(c.Err, "%s", target));
    // Nothing else changed, and no temporary file is left.
    std::map<std::string, std::string> after = DiskState(files);
    std::string pdf = fromReader;
    if (!c.PdfAt.empty()) {
      pdf = after[c.PdfAt].substr(std::string_view("file ").size());
      after.erase(c.PdfAt);
      before.erase(c.PdfAt);
    }
    EXPECT_EQ(after, before);
    if (c.Check)
      c.Check(target);
    if (c.ExitCode != 0) {
      EXPECT_EQ(pdf, "");
      continue;
    }
    const TempDir readBack;
    const std::string written =
        readBack.Write("read-back.pdf", std::vector<std::uint8_t>(pdf.begin(), pdf.end()));
    EXPECT_EQ(PrintedLines(Q(written)), VisibleLines(lines));
  }
}

// Any other name of the file that standard output writes to is standard
// output too, also where it is neither a file nor a FIFO: here a socket,
// named through this process's descriptor for it.
TEST_F(ReportPdf, AnotherNameOfStandardOutputIsStandardOutput) {
  std::array<int, 2> sockets{};
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets.data()), 0);
  ::fcntl(sockets[1], F_SETFD, FD_CLOEXEC);  // the command's end alone is passed on
  std::string pdf;
  std::thread reader([&] {
    std::array<char, 4096> buffer{};
    ssize_t got = 0;
    while ((got = ::read(sockets[1], buffer.data(), buffer.size())) > 0)
      pdf.append(buffer.data(), static_cast<std::size_t>(got));
  });
  const std::string name =
      "/proc/" + std::to_string(::getpid()) + "/fd/" + std::to_string(sockets[0]);
  const ProcessResult result =
      ReportFromShell("exec \"$@\" >&" + std::to_string(sockets[0]), {"--pdf", name, Cal});
  ::close(sockets[0]);
  reader.join();
  ::close(sockets[1]);
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(result.Err, "");
  const TempDir readBack;
  const std::string written =
      readBack.Write("read-back.pdf", std::vector<std::uint8_t>(pdf.begin(), pdf.end()));
  EXPECT_EQ(PrintedLines(Q(written)), VisibleLines(ReportAsShown(Cal, false)));
}

// trelvane-report started with the arguments, the ending signals at their
// default action whatever the test was started with, its output thrown away.
pid_t StartReport(const std::vector<std::string>& arguments) {
  std::vector<char*> argv = {const_cast<char*>(TRELVANE_REPORT)};
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP})
    sigaddset(&defaults, signal);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (::posix_spawn(&pid, TRELVANE_REPORT, &actions, &attributes, argv.data(), environ) != 0)
    pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return pid;
}

// Whether the directory holds an entry whose name begins so.
bool HoldsEntryStartingWith(const std::filesystem::path& directory, const std::string& start) {
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (entry.path().filename().string().starts_with(start))
      return true;
  }
  return false;
}

TEST_F(ReportPdf, AnInterruptedPdfLeavesNoTemporaryFile) {
  const std::string earlier = Dir / "out.pdf";
  // A fleet whose PDF takes long enough to be interrupted: the same file,
  // many times over.
  std::vector<std::string> arguments = {"--pdf", earlier, "--materials"};
  arguments.insert(arguments.end(), 500, Cal);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    std::ofstream(earlier) << "%PDF-1.4\n% an earlier report\n";
    const auto before = DiskState(Dir.Path);
    const pid_t report = StartReport(arguments);
    ASSERT_GT(report, 0);
    // Interrupted once it writes the PDF, into its temporary file.
    bool writing = false;
    int status = 0;
    while (::waitpid(report, &status, WNOHANG) == 0) {
      writing = HoldsEntryStartingWith(Dir.Path, "out.pdf.");
      if (writing)
        break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(writing) << "the command ended before it wrote the PDF";
    ::kill(report, signal);
    ASSERT_EQ(::waitpid(report, &status, 0), report);
    // Ended by the signal, as it would be without a file to remove.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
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
      // Standard output, appended to: the PDF follows what the log held.
      {"exec \"$@\" >>'" + log + "'", "/proc/self/fd/1", log, "log\n", log},
  };
  const QStringList lines = ReportAsShown(Cal, false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Target);
    const auto entryBefore = EntryIdentity(c.SameEntry);
    // The FIFO's reader is there before the command.
    std::optional<FifoReader> reader;
    if (c.Target == fifo) {
      reader.emplace(fifo);
      ASSERT_TRUE(reader->IsOpen());
      reader->Start();
    }
    const ProcessResult result = ReportFromShell(c.Script, {"--pdf", c.Target, Cal});
    if (reader)
      std::ofstream(fromFifo, std::ios::binary) << reader->Finish();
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
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
}

}  // namespace
