// Loading every kind of bad name a user can meet, through the real main
// window: the message the user sees, the view and the remembered directory.
// A name comes through a stand-in for the file dialog, which cannot hand out
// most of these itself.

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/main_window_fixture.h"

namespace {

class BadInput : public MainWindowTest {
 protected:
  // Loads whatever name the dialog stand-in gives.
  std::unique_ptr<TTrelvaneForm> StartAnswering(const std::string& name) {
    Answer = name;
    return Start([this](QWidget*, const QString&) { return std::optional(Q(Answer)); });
  }

  // Presses Load and returns the message box that came up, if any.
  static BoxSeen Load(TTrelvaneForm& form) {
    BoxSeen box;
    CloseNextMessageBox(box);
    form.LoadButton->click();
    return box;
  }

  void ExpectNotFound(const std::string& name) {
    SCOPED_TRACE(name);
    const auto form = StartAnswering(name);
    const std::string before = Stored();
    const BoxSeen box = Load(*form);
    EXPECT_EQ(box.Text, QStringLiteral("File <") + Q(name) + QStringLiteral("> not found"));
    EXPECT_EQ(box.Format, Qt::PlainText);
    EXPECT_EQ(box.Title, QStringLiteral("Error"));
    ExpectEmptyState(*form);
    EXPECT_EQ(Stored(), before);
  }

  // An error raised while the report is made: the standard error box, an
  // empty view, and the new directory already remembered.
  void ExpectReportError(TTrelvaneForm& form, const QString& message) {
    const BoxSeen box = Load(form);
    EXPECT_EQ(box.Text, message);
    EXPECT_EQ(box.Format, Qt::PlainText);
    EXPECT_EQ(box.Title, QCoreApplication::applicationName());
    EXPECT_TRUE(MemoLines(*form.Memo).isEmpty());
    EXPECT_EQ(Stored(), Dir.Path.string() + "/");
  }

  std::string Answer;
};

TEST_F(BadInput, NamesOfNoRegularFileAreNotFound) {
  const std::string fifo = Dir / "fifo.cal";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string socketPath = Dir / "socket.cal";
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const std::string dangling = Dir / "dangling.cal";
  ASSERT_EQ(::symlink((Dir / "gone.cal").c_str(), dangling.c_str()), 0);
  const std::string loop = Dir / "loop.cal";
  ASSERT_EQ(::symlink(loop.c_str(), loop.c_str()), 0);

  for (const std::string& name : {Dir / "missing.cal", Dir.Path.string(), fifo, socketPath,
                                  std::string("/dev/null"), dangling, loop})
    ExpectNotFound(name);
  ::close(sock);
}

TEST_F(BadInput, ANameThatIsNotUtf8CannotBeOpenedThroughQt) {
  // Qt's file names are text: bytes that are not UTF-8 do not survive the
  // dialog, so the name it gives back names no file.
  const std::string name = Dir.Write("bad\xFF.cal", CalibrationBytes().Bytes);
  ExpectNotFound(Q(name).toStdString());
}

TEST_F(BadInput, AFileThatGoesAwayAfterTheCheckIsAnErrorNotAnEmptyReport) {
  const std::string path = Fixture("Vanishing.cal");
  const std::string fifo = Fixture("Turns into a FIFO.cal");
  for (const bool vanish : {true, false}) {
    const auto form = StartAnswering(vanish ? path : fifo);
    form->NameChecked = [vanish](const std::string& name) {
      std::remove(name.c_str());
      if (!vanish)
        ::mkfifo(name.c_str(), 0600);
    };
    ExpectReportError(*form, QStringLiteral("Invalid argument to date encode."));
    EXPECT_EQ(form->LoadedFileLabel->text(), vanish
                                                 ? QStringLiteral("File: Vanishing.cal")
                                                 : QStringLiteral("File: Turns into a FIFO.cal"));
  }
}

TEST_F(BadInput, AFileTheUserMayNotReadIsAnError) {
  // Run by CTest as an ordinary user; permissions do not stop root.
  if (::geteuid() == 0)
    GTEST_SKIP() << "permission bits do not stop root";
  const std::string path = Fixture("Locked.cal");
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  const auto form = StartAnswering(path);
  ExpectReportError(*form, QStringLiteral("File <") + Q(path) +
                               QStringLiteral("> could not be read: Permission denied."));
  EXPECT_EQ(form->LoadedFileLabel->text(), QStringLiteral("File: Locked.cal"));
}

// Bytes this process has read through system calls so far.
long long BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string field;
  long long value = 0;
  while (io >> field >> value)
    if (field == "rchar:")
      return value;
  return -1;
}

TEST_F(BadInput, AHugeSparseFileIsReadOnlyAsFarAsTheRecordGoes) {
  // A record of its own, then 10 GiB of nothing that would read as zeros.
  const std::string path = Fixture("Huge.cal");
  ASSERT_EQ(::truncate(path.c_str(), 10LL * 1024 * 1024 * 1024), 0);
  // The same record in a file of exactly its size, with the same name and time.
  const TempDir other;
  const std::string record = other / "Huge.cal";
  std::filesystem::copy_file(Fixture("record.cal"), record);
  ASSERT_EQ(::truncate(record.c_str(), 2048), 0);
  std::filesystem::last_write_time(record, std::filesystem::last_write_time(path));

  const auto form = StartAnswering(path);
  const long long before = BytesReadSoFar();
  ASSERT_GE(before, 0);
  const BoxSeen box = Load(*form);
  EXPECT_LT(BytesReadSoFar() - before, 1024 * 1024) << "the file was read beyond its record";
  const QStringList shown = MemoLines(*form->Memo);
  EXPECT_EQ(shown, ReportAsShown(record, false));
  // The report is shown, and said to be only the file's first 2048 bytes.
  EXPECT_EQ(box.Icon, QMessageBox::Warning);
  EXPECT_EQ(box.Title, QStringLiteral("Warning"));
  EXPECT_EQ(box.Format, Qt::PlainText);
  EXPECT_EQ(box.Text, QStringLiteral("Huge.cal: size is 10737418240 bytes, not 2048: the last "
                                     "10737416192 are not read."));
  ASSERT_GT(shown.size(), 2);
  EXPECT_EQ(shown[2], QStringLiteral("Truck Name:") + QString(52, QLatin1Char(' ')) +
                          QStringLiteral("Route 7"));
}

TEST_F(BadInput, FileNamesAreShownAsTextWithoutControlCharacters) {
  const struct {
    std::string Name;
    QString Shown;
  } cases[] = {
      {"<u>x.cal", QStringLiteral("<u>x.cal")},
      {"<h1>BIG.cal", QStringLiteral("<h1>BIG.cal")},
      {"&lt;b&gt;.cal", QStringLiteral("&lt;b&gt;.cal")},
      {"red\x1B[31m.cal", QStringLiteral("red\u25A1[31m.cal")},
      {"two\nlines\t.cal", QStringLiteral("two\u25A1lines\u25A1.cal")},
      {"next\xC2\x85line.cal", QStringLiteral("next\u25A1line.cal")},  // C1 control NEL
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = Fixture(c.Name);
    const auto form = StartAnswering(path);
    form->LoadButton->click();
    EXPECT_EQ(form->LoadedFileLabel->text(), QStringLiteral("File: ") + c.Shown);
    EXPECT_EQ(form->LoadedFileLabel->textFormat(), Qt::PlainText);

    // The same name once it is gone.
    std::remove(path.c_str());
    const BoxSeen box = Load(*form);
    EXPECT_EQ(box.Text, QStringLiteral("File <") + Q(Dir.Path.string()) + QLatin1Char('/') +
                            c.Shown + QStringLiteral("> not found"));
    EXPECT_EQ(box.Format, Qt::PlainText);
  }
}

TEST_F(BadInput, ALongFileNameIsShownWhole) {
  const std::string name = std::string(246, 'n') + ".cal";  // 250 bytes
  const std::string path = Fixture(name);
  const auto form = StartAnswering(path);
  form->LoadButton->click();
  const QStringList lines = MemoLines(*form->Memo);
  ASSERT_EQ(lines.size(), 106);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("File Name: ") + Q(name) + QStringLiteral("   ")));
  EXPECT_EQ(lines[0].size(), 11 + 250 + 30);
  EXPECT_EQ(form->LoadedFileLabel->text(), QStringLiteral("File: ") + Q(name));
}

}  // namespace
