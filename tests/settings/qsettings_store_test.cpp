// The QSettings store: the shared directory-memory cases on real files, and
// what only a settings file can show.

#include "settings/qsettings_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "settings/directory_setting.h"
#include "settings/settings_file.h"
#include "tests/settings/store_under_test.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace {

// The length is passed along, so a zero byte inside the text does not end it. A name in bytes
// becomes the QString Qt would make of a file name.
QString FromText(const std::string& text) {
  return QFile::decodeName(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

std::string ToText(const QByteArray& bytes) {
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A missing file and an empty one both give an empty string. A caller that must tell them apart
// asks first whether the file exists, as Snapshot does.
std::string FileContent(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Makes the parent directories first, since the stream creates a file but no directory. The
// unnamed stream closes at the end of its statement, so the content is in the file when the next
// step opens it.
void WriteFile(const std::string& path, const std::string& content) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

// A settings directory of one test's own, at <temp>/config.
class QSettingsFixture final : public StoreFixture {
 public:
  std::string KeyName() const override { return "Trelvane"; }

  std::unique_ptr<SettingsStore> Open() override {
    // The config directory need not exist yet: the constructor of the fixture does not make it,
    // and Plant makes it only when a case puts a value there.
    return std::make_unique<QSettingsStore>(QString::fromStdString(Dir / "config"));
  }

  std::unique_ptr<SettingsStore> OpenUnwritable() override {
    // A directory below a regular file cannot be made, not even by root.
    const std::string file = Dir.Write("not-a-directory", {});
    return std::make_unique<QSettingsStore>(QString::fromStdString(file + "/config"));
  }

  // Goes with VariantOf, which fails the test when asked for an expandable string.
  bool HasExpandableStrings() const override { return false; }

  void Plant(const std::string& valueName, ValueType type, const std::string& data) override {
    // Written through a copy, so that the store reads the file from disk and
    // not from Qt's copy of it in memory.
    const QString scratch = ScratchCopy();
    {
      // The block ends before the file is moved because QSettings writes its changes out at the
      // latest when it is destroyed. The scratch copy starts with what the settings file held, so
      // values planted earlier stay.
      QSettings settings(scratch, QSettings::IniFormat);
      settings.setValue(QStringLiteral("directories/") + FromText(valueName),
                        VariantOf(type, data));
    }
    // The rename needs the directory to be there, and before the first write it is not.
    QDir().mkpath(QString::fromStdString(Dir / "config/Quenlow"));
    // QFile::rename does not replace an existing file, so the old one has to go first.
    QFile::remove(FileName());
    QFile::rename(scratch, FileName());
  }

  // The value's name is not used: the whole file is the snapshot, so a change to any byte of it
  // shows, not only one to the value asked about. No file is nothing, an empty file an empty
  // string.
  std::optional<std::string> Snapshot(const std::string&) override {
    if (!QFile::exists(FileName()))
      return std::nullopt;
    return FileContent(FileName().toStdString());
  }

  // As Qt's own settings reader finds it, in a copy it has not seen before.
  bool HoldsString(const std::string& valueName, const std::string& text) override {
    const QSettings settings(ScratchCopy(), QSettings::IniFormat);
    const QVariant value = settings.value(QStringLiteral("directories/") + FromText(valueName));
    // The type is compared as well as the text, because toString would also turn a byte array into
    // matching text. A missing value has no valid type and so gives false.
    return value.typeId() == QMetaType::QString && value.toString() == FromText(text);
  }

 private:
  static QVariant VariantOf(ValueType type, const std::string& data) {
    switch (type) {
      case ValueType::String:
        return FromText(data);
      case ValueType::Binary:
        return QByteArray(data.data(), static_cast<qsizetype>(data.size()));
      case ValueType::Other:
        // Two elements are needed: Qt writes a list of one as a plain string, which would read
        // back as a string and not as another type.
        return QStringList{FromText(data), QStringLiteral("/srv/other/")};
      case ValueType::ExpandableString:
        break;
    }
    ADD_FAILURE() << "a settings file has no expandable strings";
    return {};
  }

  QString FileName() const { return QString::fromStdString(Dir / "config/Quenlow/Trelvane.conf"); }

  // A copy of the settings file under a name of its own, which Qt has not seen.
  QString ScratchCopy() {
    // Qt shares what it has read of a file among the QSettings objects of a process, by file name.
    // Counting up gives scratch-1.conf, scratch-2.conf and so on, so no name comes twice within a
    // fixture.
    QString copy =
        QString::fromStdString(Dir / ("scratch-" + std::to_string(++ScratchCount) + ".conf"));
    // With no settings file the copy fails and the name leads to nothing, which QSettings takes as
    // empty settings. Plant relies on this for its first value.
    QFile::copy(FileName(), copy);
    return copy;
  }

  TempDir Dir;
  int ScratchCount = 0;
};

// The parameter holds a function that makes the fixture, not a fixture, so a new one with its own
// directory can be made at each call. The last function names the instance in test output in place
// of a number.
INSTANTIATE_TEST_SUITE_P(QSettings, DirectoryMemory,
                         testing::Values(StoreUnderTest{
                             "QSettings", [] { return std::make_unique<QSettingsFixture>(); }}),
                         [](const auto&) { return std::string("QSettings"); });

// The directory memory on the settings files under root.
std::string Read(const TempDir& root, const std::string& defaultValue = "/opt/trelvane/") {
  // A new store for each call, so nothing a store object remembers can pass from one call to the
  // next. When no value is stored, the read also stores the default.
  QSettingsStore store(QString::fromStdString(root.Path.string()));
  return ReadDirectorySetting(store, "Trelvane", ValueName, defaultValue);
}

// Also opens a store of its own, so a Read after it has to find the value in the file.
void Write(const TempDir& root, const std::string& value) {
  QSettingsStore store(QString::fromStdString(root.Path.string()));
  WriteDirectorySetting(store, "Trelvane", ValueName, value);
}

// Gives the message of a SettingsStoreError, or an empty string when the operation ends without
// one. Any other exception passes through and fails the test.
std::string ErrorOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const SettingsStoreError& error) {
    return error.what();
  }
  return {};
}

// The root stands for the configuration directory itself here, with no config directory in between
// as in the fixture.
std::string SettingsFileIn(const TempDir& root) {
  return root / "Quenlow/Trelvane.conf";
}

// content followed by comment lines, to size bytes in all.
std::string PaddedTo(std::string content, std::size_t size) {
  while (content.size() < size) {
    // Lines of 80 bytes, then one for the rest. From 48 bytes to 8192, 8144 are missing: 101 lines
    // of 80 and a last one of 64.
    const std::size_t line = std::min<std::size_t>(size - content.size(), 80);
    // A line takes a semicolon and a line break, so one missing byte has room for the break alone.
    // Without that case, line - 2 would wrap round to a huge count.
    content += line == 1 ? std::string("\n") : ";" + std::string(line - 2, 'x') + "\n";
  }
  return content;
}

// Names of the direct entries, hidden ones included, so a temporary file left beside the settings
// file shows up.
std::set<std::string> DirectoryEntries(const std::string& directory) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    names.insert(entry.path().filename().string());
  return names;
}

// Each case has a directory of its own, so that none sees another's file.

TEST(SettingsFile, AWriteChangesTheOneValueAndKeepsEveryOtherByte) {
  const std::string value = "/srv/new/";
  const struct {
    const char* Name;
    std::optional<std::string> Before;  // nothing: no file yet
    // The exact bytes expected. New lines take the file's own kind of line break, and a value that
    // ran over two lines is replaced as a whole. In the last case %64 is the letter d, so
    // [%64irectories] is the same section, while [Directories] differs in case and keeps its
    // value.
    std::string After;
  } cases[] = {
      {"no file yet", std::nullopt, "[directories]\nCalibration%20Directory=/srv/new/\n"},
      {"comments, bytes that are not UTF-8, values Qt does not understand",
       "; Trelvane's settings\n"
       "[directories]\n"
       "; where the last calibration file came from\n"
       "Calibration%20Directory = /srv/old/   ; kept up to date\n"
       "Werkstatt=M\xFCnchen\n"
       "\n"
       "[other]\n"
       "shape=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\fTrelvaneType\\0)\n"
       "list=a, b\n",
       "; Trelvane's settings\n"
       "[directories]\n"
       "; where the last calibration file came from\n"
       "Calibration%20Directory = /srv/new/   ; kept up to date\n"
       "Werkstatt=M\xFCnchen\n"
       "\n"
       "[other]\n"
       "shape=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\fTrelvaneType\\0)\n"
       "list=a, b\n"},
      {"a byte-order mark and Windows line breaks",
       "\xEF\xBB\xBF[directories]\r\nCalibration%20Directory=/srv/old/\r\n",
       "\xEF\xBB\xBF[directories]\r\nCalibration%20Directory=/srv/new/\r\n"},
      {"a byte-order mark alone", "\xEF\xBB\xBF",
       "\xEF\xBB\xBF[directories]\nCalibration%20Directory=/srv/new/\n"},
      {"no such section: a new one at the end", "[other]\r\nkeep=1\r\n",
       "[other]\r\nkeep=1\r\n\r\n[directories]\r\nCalibration%20Directory=/srv/new/\r\n"},
      {"no such key: after the section's last entry",
       "[directories]\nOther=1 ; one\n; about the next section\n\n[next]\nk=2",
       "[directories]\nOther=1 ; one\nCalibration%20Directory=/srv/new/\n"
       "; about the next section\n\n[next]\nk=2"},
      {"no line break at the end", "[directories]\nOther=1",
       "[directories]\nOther=1\nCalibration%20Directory=/srv/new/\n"},
      {"every spelling of the key, and only the key",
       "directories\\Calibration%20Directory=/srv/a/\n"
       "[directories]\nCalibration Directory=\"/srv/b,\nc/\"\n"
       "[%64irectories]\nCalibration%20Directory=/srv/c/\\\nd/\n"
       "[Directories]\nCalibration%20Directory=/srv/case/\n",
       "directories\\Calibration%20Directory=/srv/new/\n"
       "[directories]\nCalibration Directory=/srv/new/\n"
       "[%64irectories]\nCalibration%20Directory=/srv/new/\n"
       "[Directories]\nCalibration%20Directory=/srv/case/\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TempDir root;
    // With no content given, the write has to make the directory and the file itself.
    if (c.Before)
      WriteFile(SettingsFileIn(root), *c.Before);
    Write(root, value);
    EXPECT_EQ(FileContent(SettingsFileIn(root)), c.After);
    // The bytes alone do not show that the reader agrees with the writer, so the value is read
    // back too.
    EXPECT_EQ(Read(root), value);
  }
}

TEST(SettingsFile, ValuesAreSpelledAsQtSpellsThemAndReadBack) {
  using namespace std::string_literals;
  // The s suffix keeps the zero bytes: a plain literal would end at the first one. The split
  // literals keep digits out of the escape before them, since \x takes all hex digits that follow
  // and \0 would take the 1.
  const std::string values[] = {
      "/srv/cal/",
      " /srv/lead",
      "/srv/trail ",
      "a,b",
      "semi;colon",
      "eq=al",
      "quote\"",
      "back\\slash",
      "@at",
      "#hash [x]",
      "tab\t",
      "new\nline\r",
      "\x01"  // NOLINT(bugprone-suspicious-missing-comma): split to end the escape
      "1f",
      "\x1f"
      "F",
      "nul\0"
      "1"s,
      "\0"s,
      "M\xC3\xBCnchen",
      "\xE2\x82\xAC",
      "\xF0\x9F\x9A\x9A",
      "\x7F",
      "",
  };
  for (const std::string& value : values) {
    SCOPED_TRACE(testing::PrintToString(value));
    const TempDir root;
    Write(root, value);
    // Beside the Quenlow directory and not in it, so the two writers do not touch each other's
    // file.
    const std::string scratch = root / "qt.conf";
    {
      // Qt itself supplies the expected bytes: it writes the same value under the same key to a
      // new file. The block makes it write the file out before the comparison.
      QSettings settings(QString::fromStdString(scratch), QSettings::IniFormat);
      settings.setValue(QStringLiteral("directories/Calibration Directory"), FromText(value));
    }
    EXPECT_EQ(FileContent(SettingsFileIn(root)), FileContent(scratch));
    // A directory ends at its first zero byte, so "nul", a zero and "1" read back as "nul", and a
    // lone zero as an empty string. Without a zero, find gives npos and substr keeps the whole
    // text.
    EXPECT_EQ(Read(root), ToText(QFile::encodeName(FromText(value))).substr(0, value.find('\0')));
  }
}

TEST(SettingsFile, ANameThatIsNotUtf8ReadsBackAsItsOwnBytes) {
  // Each byte that is not part of a UTF-8 sequence is kept as a number that
  // Qt reads back as itself; the rest as Qt spells it.
  const struct {
    std::string Value;
    // A stray byte is written as 0xDC00 plus its value: \xFC becomes \xdcfc. In the third case c,
    // a, f and e are hex digits and would lengthen the number before them, so each is written as a
    // number too, up to the slash.
    std::string Spelt;
  } cases[] = {
      {"/srv/M\xFCnchen\xFF/", "/srv/M\\xdcfcnchen\\xdcff/"},
      {"/srv/\xC3\xBC\xC3/", "/srv/\xC3\xBC\\xdcc3/"},
      // A hex digit after the number is a number too, as Qt writes it.
      {"/srv/\xE9"
       "cafe/",
       "/srv/\\xdce9\\x63\\x61\\x66\\x65/"},
      // Overlong and surrogate forms are no UTF-8 either.
      {"/\xC1\x81/\xED\xA0\x80/", "/\\xdcc1\\xdc81/\\xdced\\xdca0\\xdc80/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Value));
    const TempDir root;
    Write(root, c.Value);
    EXPECT_EQ(FileContent(SettingsFileIn(root)),
              "[directories]\nCalibration%20Directory=" + c.Spelt + "\n");
    // The bytes have to come back unchanged, or the program would look for a directory of another
    // name.
    EXPECT_EQ(Read(root), c.Value);
  }
}

TEST(SettingsFile, AWriteThatWouldNotReadBackChangesNothing) {
  // The open quote would take any line after it into its value.
  const TempDir root;
  // A section added at the end would fall inside the quoted value, and the new key would not be
  // found again.
  const std::string content = "[other]\nnote=\"never closed\n";
  WriteFile(SettingsFileIn(root), content);
  // The message is that of a failed write, not of a failed key: the file can be opened and read as
  // it is, and only the change is turned down.
  EXPECT_EQ(ErrorOf([&] { Write(root, "/srv/new/"); }),
            "Failed to set data for 'Calibration Directory'");
  EXPECT_EQ(FileContent(SettingsFileIn(root)), content);
}

// Limits the size of files this process writes, for the life of the object.
class FileSizeLimit {
 public:
  // The limit holds for the whole process, not just for the file under test, so the object should
  // live no longer than the write it is meant for.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &Old);
    // By default the signal ends the process, and the test program with it. Ignored, it leaves
    // write to fail with EFBIG.
    OldHandler = std::signal(SIGXFSZ, SIG_IGN);  // a write past it fails instead
    // Only the soft limit is lowered. The hard one stays, because a process without privileges
    // could not raise it again in the destructor.
    const rlimit limit{bytes, Old.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit is lifted before the handler comes back, so there is no moment at which a write past
  // the low limit would end the process.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &Old);
    std::signal(SIGXFSZ, OldHandler);
  }
  // A copy would restore the old limit a second time, perhaps while the first object still needs
  // its own.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit Old{};
  void (*OldHandler)(int) = nullptr;
};

TEST(SettingsFile, AWriteThatFailsHalfwayLeavesTheOldFile) {
  const TempDir root;
  // The old and new values have the same length, so the changed file would be 8192 bytes as well
  // and runs into the limit of 4096 halfway. The file itself is written before the limit is set.
  const std::string content = PaddedTo("[directories]\nCalibration%20Directory=/srv/old/\n", 8192);
  WriteFile(SettingsFileIn(root), content);
  {
    const FileSizeLimit limit(4096);
    EXPECT_EQ(ErrorOf([&] { Write(root, "/srv/new/"); }),
              "Failed to set data for 'Calibration Directory'");
  }
  EXPECT_EQ(FileContent(SettingsFileIn(root)), content);
  // The attempt must not leave a partly written file behind under another name either.
  EXPECT_EQ(DirectoryEntries(root / "Quenlow"), std::set<std::string>{"Trelvane.conf"});
}

TEST(SettingsFile, AWriteGoesThroughALinkAndKeepsThePermissions) {
  const TempDir root;
  const std::string target = root / "elsewhere/Trelvane.conf";
  WriteFile(target, "[directories]\nCalibration%20Directory=/srv/old/\n");
  // Set outright, so that the mode does not depend on the umask, and unlike the 0644 that a new
  // file usually gets: a file made afresh without taking over the mode would be noticed.
  std::filesystem::permissions(target, std::filesystem::perms(0640));
  std::filesystem::create_directories(root / "Quenlow");
  std::filesystem::create_symlink(target, SettingsFileIn(root));

  Write(root, "/srv/new/");
  // Renaming a new file onto the link's own name would put a regular file in its place and leave
  // the target with the old value.
  EXPECT_TRUE(std::filesystem::is_symlink(SettingsFileIn(root)));
  EXPECT_EQ(FileContent(target), "[directories]\nCalibration%20Directory=/srv/new/\n");
  EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0640));
  // The file written through the link must leave no helper file in the target's directory.
  EXPECT_EQ(DirectoryEntries(root / "elsewhere"), std::set<std::string>{"Trelvane.conf"});
}

// What is at a path, without following a link, and what a link leads to.
struct FileState {
  // The type and permission bits of the path itself, so a link counts as a link. Zero when there
  // is nothing there.
  mode_t Mode = 0;
  // The device that a node stands for, not the one its file system is on.
  dev_t Device = 0;
  // The same bits after following links; zero for a link that leads nowhere.
  mode_t TargetMode = 0;
  std::string Content;

  bool operator==(const FileState&) const = default;
};

FileState StateOf(const std::string& path) {
  FileState state;
  struct stat status {};
  // A failed call leaves the zeros in place, so a path that is missing both before and after
  // compares equal.
  if (::lstat(path.c_str(), &status) == 0) {
    state.Mode = status.st_mode;
    state.Device = status.st_rdev;
  }
  if (::stat(path.c_str(), &status) == 0) {
    state.TargetMode = status.st_mode;
    // Only a regular file is read: opening a FIFO that has no writer would wait for ever.
    if (S_ISREG(status.st_mode))
      state.Content = FileContent(path);
  }
  return state;
}

TEST(SettingsFile, OnlyARegularFileOfASaneSizeIsUsed) {
  const std::string entry = "[directories]\nCalibration%20Directory=/srv/cal/\n";
  const std::string refused = "Failed to create key \\Software\\Quenlow\\Trelvane";
  // The two size cases lie on either side of the limit, which itself is still allowed: one byte
  // more is refused.
  const struct {
    const char* Name;
    std::function<void(const std::string& file, const TempDir& root)> Make;
    bool NeedsRoot;  // making a device node does
    std::string Error;
  } cases[] = {
      {"a FIFO", [](const std::string& file, const TempDir&) { ::mkfifo(file.c_str(), 0600); },
       false, refused},
      {"a device node",
       [](const std::string& file, const TempDir&) {
         ::mknod(file.c_str(), S_IFCHR | 0666, makedev(1, 3));
       },
       true, refused},
      {"a link to a device node",
       [](const std::string& file, const TempDir& root) {
         ::mknod((root / "null").c_str(), S_IFCHR | 0666, makedev(1, 3));
         std::filesystem::create_symlink(root / "null", file);
       },
       true, refused},
      {"a directory",
       [](const std::string& file, const TempDir&) { std::filesystem::create_directory(file); },
       false, refused},
      {"larger than the limit",
       [&](const std::string& file, const TempDir&) {
         WriteFile(file, PaddedTo(entry, MaximumSettingsFileSize + 1));
       },
       false, refused},
      {"as large as the limit",
       [&](const std::string& file, const TempDir&) {
         WriteFile(file, PaddedTo(entry, MaximumSettingsFileSize));
       },
       false, ""},
      {"with a byte-order mark",
       [&](const std::string& file, const TempDir&) { WriteFile(file, "\xEF\xBB\xBF" + entry); },
       false, ""},
      {"a link to a regular file",
       [&](const std::string& file, const TempDir& root) {
         WriteFile(root / "elsewhere.conf", entry);
         std::filesystem::create_symlink(root / "elsewhere.conf", file);
       },
       false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // A run without root passes over these cases without reporting them, so they are tested only
    // when the suite runs as root.
    if (c.NeedsRoot && ::geteuid() != 0)
      continue;  // only root may make device nodes
    const TempDir root;
    const std::string file = SettingsFileIn(root);
    std::filesystem::create_directories(root / "Quenlow");
    c.Make(file, root);
    const FileState before = StateOf(file);
    // For the case of a link to a device node, this is the node behind the link. In the other
    // cases there is no such path, and both states are all zeros.
    const FileState linkedBefore = StateOf(root / "null");

    std::string result;
    EXPECT_EQ(ErrorOf([&] { result = Read(root); }), c.Error);
    // After an error the assignment has not happened and the result is still empty; in particular
    // it is not the default that Read passes.
    EXPECT_EQ(result, c.Error.empty() ? "/srv/cal/" : "");
    if (c.Error.empty())
      continue;
    // Nothing is written where nothing could be read.
    EXPECT_EQ(ErrorOf([&] { Write(root, "/srv/new/"); }), "");
    // The write reports no error when the key cannot be opened, so only comparing the states shows
    // that it left the file alone. A device node or FIFO replaced by a regular file would differ
    // in its mode.
    EXPECT_EQ(StateOf(file), before);
    EXPECT_EQ(StateOf(root / "null"), linkedBefore);
  }
}

TEST(SettingsFile, KindsOfValueAsTheFileHoldsThem) {
  // Text and empty values are results, and other types are errors. A byte array is refused unless
  // it is empty, a comma outside quotes makes a list, and a zero byte ends the directory: the
  // @String line gives /srv/cal/.
  const struct {
    const char* Line;
    const char* Result;
    const char* Error;
  } cases[] = {
      {"Calibration%20Directory=/srv/cal/", "/srv/cal/", ""},
      {"Calibration%20Directory=", "", ""},
      {"Calibration%20Directory=\"/srv/cal, old/\"", "/srv/cal, old/", ""},
      {"Calibration%20Directory=@String(/srv/cal/\\0/old/)", "/srv/cal/", ""},
      {"Calibration%20Directory=@ByteArray()", "", ""},
      {"Calibration%20Directory=@ByteArray(/srv/cal/)", "",
       "Invalid data type for 'Calibration Directory'"},
      {"Calibration%20Directory=/srv/cal/, /srv/old/", "",
       "Invalid data type for 'Calibration Directory'"},
      {"Calibration%20Directory=@Variant(\\0\\0\\0\\xe\\0%\\x84\\xe3)", "",
       "Invalid data type for 'Calibration Directory'"},
      {"Calibration%20Directory=@Invalid()", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    const TempDir root;
    const std::string content = std::string("[directories]\n") + c.Line + "\n";
    WriteFile(SettingsFileIn(root), content);
    std::string result;
    EXPECT_EQ(ErrorOf([&] { result = Read(root); }), c.Error);
    // An entry that is present but empty gives an empty result, not the default of /opt/trelvane/
    // as a missing one would.
    EXPECT_EQ(result, c.Result);
    // Reading must not store the default over an empty value or one of the wrong type.
    EXPECT_EQ(FileContent(SettingsFileIn(root)), content);
  }
}

TEST(SettingsFile, ADamagedFileIsRefusedAndNeverRewritten) {
  // Each holds a good entry for the key as well. One bad line is enough to refuse the file, so the
  // good entry is not used.
  const std::string damaged[] = {
      "[directories]\nCalibration%20Directory=/srv/cal/\nnot a setting\n",
      "[directories\nCalibration%20Directory=/srv/cal/\n",
      "[directories]\nCalibration%20Directory=/srv/cal/\n\x01\xfe\xff\x80 junk\n",
  };
  for (const std::string& content : damaged) {
    SCOPED_TRACE(content);
    const TempDir root;
    WriteFile(SettingsFileIn(root), content);
    // Twice over: a file read once before is refused just the same.
    for (int run = 0; run < 2; ++run) {
      EXPECT_EQ(ErrorOf([&] { Read(root); }), "Failed to create key \\Software\\Quenlow\\Trelvane");
      // The write gives no error, as the key cannot be opened; the comparison below shows that
      // nothing was written.
      EXPECT_EQ(ErrorOf([&] { Write(root, "/srv/new/"); }), "");
    }
    EXPECT_EQ(FileContent(SettingsFileIn(root)), content);
  }
}

TEST(SettingsFile, ARepairedFileIsUsedAgain) {
  const TempDir root;
  WriteFile(SettingsFileIn(root), "[directories]\nnot a setting\n");
  EXPECT_NE(ErrorOf([&] { Read(root); }), "");
  // Both reads run in one process, so a refusal remembered under the file's name would show here.
  WriteFile(SettingsFileIn(root), "[directories]\nCalibration%20Directory=/srv/repaired/\n");
  EXPECT_EQ(Read(root), "/srv/repaired/");
}

TEST(SettingsFile, AReadOnlyFileIsReadButNotWritten) {
  const TempDir root;
  const std::string fileName = SettingsFileIn(root);
  const std::string content = "[directories]\nCalibration%20Directory=/srv/cal/\n";
  WriteFile(fileName, content);
  // The other user needs search permission on both directories to reach the file, but no write
  // permission, so that no new file can be put in its place.
  for (const std::string& directory : {root.Path.string(), root / "Quenlow"})
    std::filesystem::permissions(directory, std::filesystem::perms(0755));
  std::filesystem::permissions(fileName, std::filesystem::perms(0444));

  // A failed expectation in the child would not count in this process, so the checks are joined
  // into one result that the child hands back. The last read shows that the refused write did not
  // harm the value.
  EXPECT_TRUE(RunAsUnprivilegedUser([&] {
    // Nothing may escape the child process, which would go on running tests.
    try {
      return Read(root) == "/srv/cal/" &&
             ErrorOf([&] { Write(root, "/srv/new/"); }) ==
                 "Failed to set data for 'Calibration Directory'" &&
             Read(root) == "/srv/cal/";
    } catch (...) {
      return false;
    }
  }));
  EXPECT_EQ(FileContent(fileName), content);
}

// Sets an environment variable for the life of the object.
class EnvironmentVariable {
 public:
  // Unset while value is nothing.
  EnvironmentVariable(const char* name, const std::optional<std::string>& value) : Name(name) {
    // Copied into a string, since the pointer from getenv may not outlast the setenv below.
    if (const char* old = std::getenv(name))
      Old = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  // A variable that was unset before is unset again and not left empty, which programs may treat
  // differently.
  ~EnvironmentVariable() {
    if (Old)
      ::setenv(Name, Old->c_str(), 1);
    else
      ::unsetenv(Name);
  }
  // A copy would put the old value back while the first object is still in use.
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

 private:
  // Only the pointer is kept, so the name has to outlive the object, as a string literal does.
  const char* Name;
  std::optional<std::string> Old;
};

TEST(UserSettings, SurviveARestartInTheUsersConfigurationDirectory) {
  const TempDir home;
  // Set before the first process starts. This process and the probes all find the settings through
  // it, and the user's real settings stay untouched.
  const EnvironmentVariable configHome("XDG_CONFIG_HOME", home / "config");

  // The first run stores its default; a later one reads what this one wrote.
  const ProcessResult firstRun = RunProcess(DIRECTORY_SETTING_PROBE, {"/opt/trelvane/"});
  EXPECT_EQ(firstRun.ExitCode, 0) << firstRun.Err;
  EXPECT_EQ(firstRun.Out, "/opt/trelvane/");
  WriteDirectorySetting("Trelvane", ValueName, "/srv/cal/Route 7/");
  // Given the same default as the first run, so the other directory can only come from the
  // settings file.
  const ProcessResult nextRun = RunProcess(DIRECTORY_SETTING_PROBE, {"/opt/trelvane/"});
  EXPECT_EQ(nextRun.ExitCode, 0) << nextRun.Err;
  EXPECT_EQ(nextRun.Out, "/srv/cal/Route 7/");

  // The space is written as %20 in the key but plainly in the value.
  EXPECT_EQ(FileContent(home / "config/Quenlow/Trelvane.conf"),
            "[directories]\nCalibration%20Directory=/srv/cal/Route 7/\n");
}

TEST(UserSettings, OnlyAnAbsoluteConfigurationDirectoryIsUsed) {
  const TempDir dir;
  const std::string home = dir / "home";
  std::filesystem::create_directory(home);
  // Run from the directory that a relative name would lead into.
  const std::filesystem::path previousDirectory = std::filesystem::current_path();
  // The working directory belongs to the whole process, so it is put back at the end of the test.
  std::filesystem::current_path(dir.Path);
  // Where a settings file would go with no home at all.
  const std::string rootFile = "/.config/Quenlow/Trelvane.conf";
  // The machine may have such a file already, so the test compares it before and after and does
  // not demand that it be absent.
  const std::optional<std::string> rootFileBefore =
      std::filesystem::exists(rootFile) ? std::optional(FileContent(rootFile)) : std::nullopt;
  const struct {
    std::optional<std::string> ConfigHome;
    std::optional<std::string> Home;
    std::string Out;
    std::string Err;
    std::string SettingsFile;  // relative to dir; empty for none
  } cases[] = {
      {dir / "config", home, "/opt/trelvane/", "", "config/Quenlow/Trelvane.conf"},
      {std::nullopt, home, "/opt/trelvane/", "", "home/.config/Quenlow/Trelvane.conf"},
      // The XDG rules: a relative directory is ignored.
      {"config", home, "/opt/trelvane/", "", "home/.config/Quenlow/Trelvane.conf"},
      {"", home, "/opt/trelvane/", "", "home/.config/Quenlow/Trelvane.conf"},
      {std::nullopt, std::nullopt, "", "Failed to create key \\Software\\Quenlow\\Trelvane\n", ""},
      {"config", "home", "", "Failed to create key \\Software\\Quenlow\\Trelvane\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ConfigHome.value_or("(unset)") + ", " + c.Home.value_or("(unset)"));
    // Both places are emptied, or a file from the case before would be counted in this one.
    std::filesystem::remove_all(dir / "config");
    std::filesystem::remove_all(home + "/.config");
    // These objects live for one round of the loop, so each case starts from the real environment
    // again.
    const EnvironmentVariable configHome("XDG_CONFIG_HOME", c.ConfigHome);
    const EnvironmentVariable userHome("HOME", c.Home);
    const ProcessResult result = RunProcess(DIRECTORY_SETTING_PROBE, {"/opt/trelvane/"});
    EXPECT_EQ(result.ExitCode, c.Err.empty() ? 0 : 1);
    EXPECT_EQ(result.Out, c.Out);
    EXPECT_EQ(result.Err, c.Err);
    std::set<std::string> settingsFiles;
    // Searches the whole tree and not just the expected place, so a file written under a relative
    // config or home directory is found too.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path)) {
      if (entry.is_regular_file())
        settingsFiles.insert(std::filesystem::relative(entry.path(), dir.Path).string());
    }
    EXPECT_EQ(settingsFiles, c.SettingsFile.empty() ? std::set<std::string>()
                                                    : std::set<std::string>({c.SettingsFile}));
  }
  std::filesystem::current_path(previousDirectory);
  EXPECT_EQ(std::filesystem::exists(rootFile) ? std::optional(FileContent(rootFile)) : std::nullopt,
            rootFileBefore);
}

TEST(UserSettings, TwoProgramsWritingAtOnceLeaveOneOfTheirValues) {
  const TempDir home;
  const EnvironmentVariable configHome("XDG_CONFIG_HOME", home / "config");
  WriteFile(home / "config/Quenlow/Trelvane.conf", "[other]\nkeep=1\n");
  const std::string first = "/srv/cal/first/";
  const std::string second = "/srv/cal/second/";
  // Both at once, a thousand writes each.
  ProcessResult results[2];
  // A thread for each, because RunProcess returns only with a result and the second program would
  // otherwise start after the first had ended. Each thread writes to its own element, so no lock
  // is needed.
  std::thread writers[] = {
      std::thread([&] {
        results[0] = RunProcess(DIRECTORY_SETTING_PROBE, {"--write", first, "1000"});
      }),
      std::thread([&] {
        results[1] = RunProcess(DIRECTORY_SETTING_PROBE, {"--write", second, "1000"});
      }),
  };
  // The results may be read only once both threads have ended; a thread destroyed without being
  // joined would also end the program.
  for (std::thread& writer : writers)
    writer.join();
  for (const ProcessResult& result : results)
    EXPECT_EQ(result.ExitCode, 0) << result.Err;

  const ProcessResult read = RunProcess(DIRECTORY_SETTING_PROBE, {"/opt/trelvane/"});
  EXPECT_EQ(read.ExitCode, 0) << read.Err;
  // One value whole: neither a mixture of the two nor the default, which would mean that the entry
  // was lost.
  EXPECT_TRUE(read.Out == first || read.Out == second) << read.Out;
  // The section that neither program writes must come through two thousand rewrites of the file.
  EXPECT_NE(FileContent(home / "config/Quenlow/Trelvane.conf").find("[other]\nkeep=1\n"),
            std::string::npos);
}

TEST(UserSettings, AnUnwritableSettingsDirectoryFailsTheFirstRunsWrite) {
  const TempDir home;
  const std::string configRoot = home / "config";
  std::filesystem::create_directories(configRoot);
  std::filesystem::permissions(home.Path, std::filesystem::perms(0755));
  // The directory can be read and searched but nothing can be made in it.
  std::filesystem::permissions(configRoot, std::filesystem::perms(0555));
  // Permissions do not stop root, so an ordinary user tries it.
  EXPECT_TRUE(RunAsUnprivilegedUser([&] {
    try {
      QSettingsStore store(QString::fromStdString(configRoot));
      ReadDirectorySetting(store, "Trelvane", ValueName, "/opt/trelvane/");
    } catch (const SettingsStoreError& error) {
      // With no file there yet, the key opens, and the failure comes when the default is to be
      // stored. The message shows which of the two steps failed.
      return std::string(error.what()) == "Failed to set data for 'Calibration Directory'";
    } catch (...) {
    }
    // Reached when the read gave no error or threw something else, and both are failures here.
    return false;
  }));
  // Not even the Quenlow directory may be left behind.
  EXPECT_TRUE(std::filesystem::is_empty(configRoot));
}

}  // namespace
