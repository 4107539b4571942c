// The main window's behaviour with names and files that POSIX systems make:
// names with control characters, FIFOs, permissions, sparse files and files
// that fail to read.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "settings/system_parameters.h"
#include "tests/desktop/recording_view.h"

namespace {

// A load whose report cannot be made: the standard error box, an empty
// view, and the label and the directory as the load had set them.
void ExpectReportError(const RecordingView& view, const std::string& caption,
                       const std::string& message) {
  EXPECT_EQ(view.Boxes, (std::vector<Box>{{"standard", message}}));
  EXPECT_EQ(view.Caption, caption);
  EXPECT_TRUE(view.Report.Lines.empty());
}

TEST_F(MainWindowBehaviourTest, FileNamesAreShownAsTextWithoutControlCharacters) {
  const struct {
    std::string Name;
    std::string Shown;
  } cases[] = {
      {"<u>x.cal", "<u>x.cal"},
      {"<h1>BIG.cal", "<h1>BIG.cal"},
      {"&lt;b&gt;.cal", "&lt;b&gt;.cal"},
      {"red\x1B[31m.cal", "red\u25A1[31m.cal"},
      {"two\nlines\t.cal", "two\u25A1lines\u25A1.cal"},
      {"next\xC2\x85line.cal", "next\u25A1line.cal"},  // C1 control NEL
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = Fixture(c.Name);
    Behaviour.OpenFile(path);
    EXPECT_EQ(View.Caption, "File: " + c.Shown);

    // The same name once it is gone.
    std::remove(path.c_str());
    View.Boxes.clear();
    Behaviour.OpenFile(path);
    EXPECT_EQ(View.Boxes,
              (std::vector<Box>{{"Error", "File <" + (Dir / c.Shown) + "> not found"}}));
  }
}

TEST_F(MainWindowBehaviourTest, ALongFileNameIsShownWhole) {
  const std::string name = std::string(246, 'n') + ".cal";  // 250 bytes
  Behaviour.OpenFile(Fixture(name));
  EXPECT_EQ(View.Caption, "File: " + name);
  ASSERT_EQ(View.Report.Lines.size(), 106u);
  EXPECT_TRUE(View.Report.Lines[0].starts_with("File Name: " + name + "   "));
  EXPECT_EQ(View.Report.Lines[0].size(), 11u + 250 + 30);
}

TEST_F(MainWindowBehaviourTest, AFileThatGoesAwayAfterItsCheckIsAnErrorNotAnEmptyReport) {
  for (const bool vanish : {true, false}) {
    SCOPED_TRACE(vanish ? "removed" : "a FIFO in its place");
    const std::string name = vanish ? "Vanishing.cal" : "Turns into a FIFO.cal";
    const std::string path = Fixture(name);
    View.Boxes.clear();
    Behaviour.NameChecked = [vanish](const std::string& checked) {
      std::remove(checked.c_str());
      if (!vanish)
        ::mkfifo(checked.c_str(), 0600);
    };
    Behaviour.OpenFile(path);
    ExpectReportError(View, "File: " + name, "Invalid argument to date encode.");
    EXPECT_EQ(Stored(), DirectoryOfPath(path));
  }
}

// File permissions do not stop root: CTest runs this as an ordinary user too.
TEST_F(MainWindowBehaviourTest, AFileTheUserMayNotReadIsAnError) {
  if (::geteuid() == 0)
    GTEST_SKIP() << "permission bits do not stop root";
  const std::string path = Fixture("Locked.cal");
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  Behaviour.OpenFile(path);
  ExpectReportError(View, "File: Locked.cal",
                    "File <" + path + "> could not be read: Permission denied.");
  EXPECT_EQ(Stored(), DirectoryOfPath(path));
}

TEST_F(MainWindowBehaviourTest, AFileThatCannotBeReadSkipsTheRestOfTheLoad) {
  // A regular file whose first bytes cannot be read.
  Behaviour.OpenFile("/proc/self/mem");
  ExpectReportError(View, "File: mem",
                    "File </proc/self/mem> could not be read: Input/output error.");
  EXPECT_EQ(Stored(), "/proc/self/");
  EXPECT_EQ(SystemParameters.CalibrationDirectory, "/proc/self/");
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

TEST_F(MainWindowBehaviourTest, AHugeSparseFileIsReadOnlyAsFarAsTheRecordGoes) {
  // A record of its own, then 10 GiB of nothing that would read as zeros.
  const std::string path = Fixture("Huge.cal");
  ASSERT_EQ(::truncate(path.c_str(), 10LL * 1024 * 1024 * 1024), 0);
  // The same record in a file of exactly its size, with the same name and time.
  const TempDir other;
  const std::string record = other / "Huge.cal";
  std::filesystem::copy_file(Fixture("record.cal"), record);
  std::filesystem::last_write_time(record, std::filesystem::last_write_time(path));

  const long long before = BytesReadSoFar();
  ASSERT_GE(before, 0);
  Behaviour.OpenFile(path);
  EXPECT_LT(BytesReadSoFar() - before, 1024 * 1024) << "the file was read beyond its record";
  const std::vector<std::string> shown = View.Report.Lines;
  // The report is shown, and said to be only the file's first 2048 bytes.
  EXPECT_EQ(View.Boxes, (std::vector<Box>{{"Warning",
                                           "Huge.cal: size is 10737418240 bytes, not 2048: the "
                                           "last 10737416192 are not read. (after 106 lines)"}}));
  Behaviour.OpenFile(record);
  EXPECT_EQ(shown, View.Report.Lines);
  ASSERT_GT(shown.size(), 2u);
  EXPECT_EQ(shown[2], "Truck Name:" + std::string(52, ' ') + "Route 7");
}

}  // namespace
