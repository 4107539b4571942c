// The QSettings store: the shared directory-memory cases on real files, and
// what only a settings file can show.

#include "app/qsettings_store.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/directory_setting.h"
#include "tests/app/store_under_test.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace {

const std::string ValueName = "Calibration Directory";

// The size is passed along so that the byte array takes the whole text, zero bytes included,
// instead of ending at the first one.
QString FromText(const std::string& text) {
  return QFile::decodeName(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

std::string ToText(const QByteArray& bytes) {
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string FileContent(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Replaces any earlier content. The stream is a temporary, so the file is flushed and closed
// before the function returns and the next reader finds all of it.
void WriteFile(const std::string& path, const std::string& content) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

// A settings directory of one test's own, at <temp>/config.
class QSettingsFixture final : public StoreFixture {
 public:
  std::string KeyName() const override { return "Trelvane"; }

  std::unique_ptr<SettingsStore> Open() override {
    return std::make_unique<QSettingsStore>(QString::fromStdString(Dir / "config"));
  }

  std::unique_ptr<SettingsStore> OpenUnwritable() override {
    // A directory below a regular file cannot be made, not even by root.
    const std::string file = Dir.Write("not-a-directory", {});
    return std::make_unique<QSettingsStore>(QString::fromStdString(file + "/config"));
  }

  bool HasExpandableStrings() const override { return false; }

  // Adds the value to a copy of the present settings file, so values planted earlier stay, then
  // puts the copy in the file's place.
  void Plant(const std::string& valueName, ValueType type, const std::string& data) override {
    // Written through a copy, so that the store reads the file from disk and
    // not from Qt's copy of it in memory.
    const QString scratch = ScratchCopy();
    {
      // Lives in a block of its own because the destructor of QSettings writes out pending
      // changes; the scratch file must be complete before it is renamed below.
      QSettings settings(scratch, QSettings::IniFormat);
      settings.setValue(QStringLiteral("directories/") + FromText(valueName),
                        VariantOf(type, data));
    }
    QDir().mkpath(QString::fromStdString(Dir / "config/Quenlow"));
    // QFile::rename does not overwrite an existing file, so the old one has to go first.
    QFile::remove(FileName());
    QFile::rename(scratch, FileName());
  }

  // Reads from a fresh copy too, so the answer is what the file on disk holds and not what Qt
  // remembers of it.
  std::optional<StoredValue> Inspect(const std::string& valueName) override {
    QSettings settings(ScratchCopy(), QSettings::IniFormat);
    const QString key = QStringLiteral("directories/") + FromText(valueName);
    // Asked separately, since value() alone would return an invalid variant for a missing key and
    // hide the difference between missing and stored as invalid.
    if (!settings.contains(key))
      return std::nullopt;
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::QString)
      return StoredValue{ValueType::String, ToText(QFile::encodeName(value.toString()))};
    if (value.typeId() == QMetaType::QByteArray)
      return StoredValue{ValueType::Binary, ToText(value.toByteArray())};
    // A value of another kind is serialised to bytes, so that two inspections can be compared
    // without knowing its type.
    QByteArray serialised;
    QDataStream stream(&serialised, QIODevice::WriteOnly);
    stream << value;
    return StoredValue{ValueType::Other, ToText(serialised)};
  }

  std::string StringData(const std::string& text) const override { return text; }

 private:
  // Picks a variant that reads back from the file as the wanted kind. For Other the list has two
  // elements on purpose: QSettings reads a one-element list back from an INI file as a plain
  // string.
  static QVariant VariantOf(ValueType type, const std::string& data) {
    switch (type) {
      case ValueType::String:
        return FromText(data);
      case ValueType::Binary:
        return QByteArray(data.data(), static_cast<qsizetype>(data.size()));
      case ValueType::Other:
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
    // The counter gives each copy a new name, scratch-1.conf, then scratch-2.conf and so on.
    // Before the first value is planted there is no file to copy; the copy then fails without
    // notice and QSettings starts out empty under that name.
    const QString copy =
        QString::fromStdString(Dir / ("scratch-" + std::to_string(++ScratchCount) + ".conf"));
    QFile::copy(FileName(), copy);
    return copy;
  }

  TempDir Dir;
  int ScratchCount = 0;
};

// Runs the shared DirectoryMemory cases on this store. The factory makes a new fixture at each
// call, and with it a new temporary directory.
INSTANTIATE_TEST_SUITE_P(QSettings, DirectoryMemory,
                         testing::Values(StoreUnderTest{
                             "QSettings", [] { return std::make_unique<QSettingsFixture>(); }}),
                         [](const auto&) { return std::string("QSettings"); });

// The directory memory on the settings files under root.
std::string Read(const TempDir& root, const std::string& defaultValue = "/opt/trelvane/") {
  // Opens a new store for each call, so no state is carried over in a store object; only the files
  // and Qt's own memory of them link one call to the next.
  QSettingsStore store(QString::fromStdString(root.Path.string()));
  return ReadDirectorySetting(store, "Trelvane", ValueName, defaultValue);
}

void Write(const TempDir& root, const std::string& value) {
  QSettingsStore store(QString::fromStdString(root.Path.string()));
  WriteDirectorySetting(store, "Trelvane", ValueName, value);
}

// Gives the message of a SettingsStoreError, or an empty string if the operation succeeds. Other
// exceptions pass through to the caller.
std::string ErrorOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const SettingsStoreError& error) {
    return error.what();
  }
  return {};
}

std::string SettingsFileIn(const TempDir& root) {
  return root / "Quenlow/Trelvane.conf";
}

// Each case has a directory of its own: Qt keeps files it has read in memory
// and goes back to the disk only when a file's size or time has changed.

TEST(SettingsFile, HoldsTheValueInTheDirectoriesGroupAndKeepsTheRest) {
  const TempDir root;
  WriteFile(SettingsFileIn(root), "[other]\nkeep=1\n");
  Write(root, "/srv/cal/Route 7/");
  // Compares the whole file, so the foreign group must survive as well. The space in the key is
  // written as %20, while the one in the value stays a space.
  EXPECT_EQ(FileContent(SettingsFileIn(root)),
            "[directories]\nCalibration%20Directory=/srv/cal/Route 7/\n\n[other]\nkeep=1\n");
}

// A stored empty value counts as a value and is not replaced by the default. Quotes decide how a
// comma is read: "/srv/cal, old/" in quotes is one string, but the bare /srv/cal/, /srv/old/ is a
// list and refused. A string with a zero byte is cut there, so /srv/cal/\0/old/ gives /srv/cal/. A
// byte array passes only when empty.
TEST(SettingsFile, KindsOfValueAsTheFileHoldsThem) {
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
    // When Read throws, the assignment never happens and result stays empty, which is why the
    // refused cases list an empty result.
    EXPECT_EQ(ErrorOf([&] { result = Read(root); }), c.Error);
    EXPECT_EQ(result, c.Result);
    EXPECT_EQ(FileContent(SettingsFileIn(root)), content);
  }
}

// Each text also holds a well-formed line for the value, yet reading must fail: a file damaged
// anywhere is not used in part. The damage is a line without an equals sign, a group header
// without its bracket, and stray bytes.
TEST(SettingsFile, ADamagedFileIsRefusedAndNeverRewritten) {
  const std::string damaged[] = {
      "[directories]\nCalibration%20Directory=/srv/cal/\nnot a setting\n",
      "[directories\nCalibration%20Directory=/srv/cal/\n",
      "[directories]\nCalibration%20Directory=/srv/cal/\n\x01\xfe\xff\x80 junk\n",
  };
  for (const std::string& content : damaged) {
    SCOPED_TRACE(content);
    const TempDir root;
    WriteFile(SettingsFileIn(root), content);
    // Twice over: Qt reports a file's damage only when it first reads it.
    for (int run = 0; run < 2; ++run) {
      EXPECT_EQ(ErrorOf([&] { Read(root); }), "Failed to create key \\Software\\Quenlow\\Trelvane");
      EXPECT_EQ(ErrorOf([&] { Write(root, "/srv/new/"); }), "");
    }
    EXPECT_EQ(FileContent(SettingsFileIn(root)), content);
  }
}

// The repair changes the file's size from 28 to 53 bytes, so Qt notices it even if both writes
// fall within the same time stamp.
TEST(SettingsFile, ARepairedFileIsUsedAgain) {
  const TempDir root;
  WriteFile(SettingsFileIn(root), "[directories]\nnot a setting\n");
  EXPECT_NE(ErrorOf([&] { Read(root); }), "");
  WriteFile(SettingsFileIn(root), "[directories]\nCalibration%20Directory=/srv/repaired/\n");
  EXPECT_EQ(Read(root), "/srv/repaired/");
}

TEST(SettingsFile, AReadOnlyFileIsReadButNotWritten) {
  const TempDir root;
  const std::string fileName = SettingsFileIn(root);
  const std::string content = "[directories]\nCalibration%20Directory=/srv/cal/\n";
  WriteFile(fileName, content);
  // Lets the unprivileged user enter both directories but create nothing in them, so the file
  // cannot be replaced by a new one either.
  for (const std::string& directory : {root.Path.string(), root / "Quenlow"})
    std::filesystem::permissions(directory, std::filesystem::perms(0755));
  std::filesystem::permissions(fileName, std::filesystem::perms(0444));

  EXPECT_TRUE(RunAsUnprivilegedUser([&] {
    // Nothing may escape the child process, which would go on running tests.
    try {
      // The checks run from left to right: the value is readable, the write is refused, and the
      // value is still the old one afterwards.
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
  EnvironmentVariable(const char* name, const std::string& value) : Name(name) {
    // The old value is copied into a string because setenv may invalidate the pointer that getenv
    // returned.
    if (const char* old = std::getenv(name))
      Old = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~EnvironmentVariable() {
    // An empty optional means the variable was not set before, which differs from set to an empty
    // text; only then is it removed.
    if (Old)
      ::setenv(Name, Old->c_str(), 1);
    else
      ::unsetenv(Name);
  }
  // A copy would restore the old value a second time, perhaps while the other object is still in
  // use.
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* Name;
  std::optional<std::string> Old;
};

TEST(UserSettings, SurviveARestartInTheUsersConfigurationDirectory) {
  const TempDir home;
  const EnvironmentVariable configHome("XDG_CONFIG_HOME", home / "config");

  // The first run stores its default; a later one reads what this one wrote.
  const ProcessResult firstRun = RunProcess(DIRECTORY_SETTING_PROBE, {"/opt/trelvane/"});
  EXPECT_EQ(firstRun.ExitCode, 0) << firstRun.Err;
  EXPECT_EQ(firstRun.Out, "/opt/trelvane/");
  // Written by this process through the overload that takes no store, while the probe reads in a
  // process of its own, so the value can only travel through the file.
  WriteDirectorySetting("Trelvane", ValueName, "/srv/cal/Route 7/");
  const ProcessResult nextRun = RunProcess(DIRECTORY_SETTING_PROBE, {"/opt/trelvane/"});
  EXPECT_EQ(nextRun.ExitCode, 0) << nextRun.Err;
  EXPECT_EQ(nextRun.Out, "/srv/cal/Route 7/");

  EXPECT_EQ(FileContent(home / "config/Quenlow/Trelvane.conf"),
            "[directories]\nCalibration%20Directory=/srv/cal/Route 7/\n");
}

TEST(UserSettings, TwoProgramsWritingAtOnceLeaveOneOfTheirValues) {
  const TempDir home;
  const EnvironmentVariable configHome("XDG_CONFIG_HOME", home / "config");
  WriteFile(home / "config/Quenlow/Trelvane.conf", "[other]\nkeep=1\n");
  const std::string first = "/srv/cal/first/";
  const std::string second = "/srv/cal/second/";
  // Both at once, a thousand writes each.
  ProcessResult results[2];
  std::thread writers[] = {
      std::thread([&] {
        results[0] = RunProcess(DIRECTORY_SETTING_PROBE, {"--write", first, "1000"});
      }),
      std::thread([&] {
        results[1] = RunProcess(DIRECTORY_SETTING_PROBE, {"--write", second, "1000"});
      }),
  };
  // Both threads must end before results is read; each fills an element of its own, so they need
  // no lock.
  for (std::thread& writer : writers)
    writer.join();
  for (const ProcessResult& result : results)
    EXPECT_EQ(result.ExitCode, 0) << result.Err;

  const ProcessResult read = RunProcess(DIRECTORY_SETTING_PROBE, {"/opt/trelvane/"});
  EXPECT_EQ(read.ExitCode, 0) << read.Err;
  // Which program writes last is open, so either value will do, but not a mixture of the two or
  // the default.
  EXPECT_TRUE(read.Out == first || read.Out == second) << read.Out;
  EXPECT_NE(FileContent(home / "config/Quenlow/Trelvane.conf").find("[other]\nkeep=1\n"),
            std::string::npos);
}

TEST(UserSettings, AnUnwritableSettingsDirectoryFailsTheFirstRunsWrite) {
  const TempDir home;
  const std::string configRoot = home / "config";
  std::filesystem::create_directories(configRoot);
  std::filesystem::permissions(home.Path, std::filesystem::perms(0755));
  // The directory can be entered and listed but nothing can be created in it, so the Quenlow
  // directory cannot be made.
  std::filesystem::permissions(configRoot, std::filesystem::perms(0555));
  // Permissions do not stop root, so an ordinary user tries it.
  EXPECT_TRUE(RunAsUnprivilegedUser([&] {
    try {
      QSettingsStore store(QString::fromStdString(configRoot));
      // Nothing is stored yet, so this read tries to store the default, and that write is what
      // fails.
      ReadDirectorySetting(store, "Trelvane", ValueName, "/opt/trelvane/");
    } catch (const SettingsStoreError& error) {
      return std::string(error.what()) == "Failed to set data for 'Calibration Directory'";
    } catch (...) {
    }
    return false;
  }));
  EXPECT_TRUE(std::filesystem::is_empty(configRoot));
}

}  // namespace
