// Any content of the settings file through ReadDirectorySetting: it returns a
// text or raises one of its messages, and a file it raised on is left as it
// was. The file is read as QSettings reads it: the same damage, the same keys
// and values. A value written into it reads back through QSettings, spelled
// as QSettings spells it, and every other key keeps its value.

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "settings/directory_setting.h"
#include "settings/ini_escaping.h"
#include "settings/ini_structure.h"
#include "settings/ini_value.h"
#include "settings/ini_value_edit.h"
#include "settings/qsettings_store.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// Never destroyed: Qt's application object must not be torn down by the
// static destructors at exit.
QCoreApplication* Application = nullptr;
std::unique_ptr<QTemporaryDir> Root;
int Files = 0;

const QString DirectoryKey = QStringLiteral("directories/Calibration Directory");

QByteArray Content(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The content as QSettings can read it. It takes a byte-order mark for part
// of the first line, which it then reports as damaged; the store skips the
// mark.
QByteArray ForQt(const QByteArray& content) {
  return content.startsWith("\xEF\xBB\xBF") ? content.sliced(3) : content;
}

// A file name QSettings has not seen: it keeps a parsed copy of every file.
QString NewFile(const QByteArray& content) {
  QString path = Root->filePath(QString::number(++Files) + QStringLiteral(".conf"));
  QFile out(path);
  FUZZ_CHECK(out.open(QIODevice::WriteOnly) && out.write(content) == content.size(),
             "cannot write a file");
  return path;
}

bool IsOneOfTheMessages(const std::string& message) {
  for (const char* start : {"Failed to create key ", "Failed to get data for '",
                            "Invalid data type for '", "Failed to set data for '"})
    if (message.rfind(start, 0) == 0)
      return true;
  return false;
}

QByteArray Serialised(const QVariant& value) {
  QByteArray data;
  QDataStream stream(&data, QIODevice::WriteOnly);
  stream << value;
  return data;
}

bool SameValue(const QVariant& a, const QVariant& b) {
  return a.typeId() == b.typeId() && Serialised(a) == Serialised(b);
}

// A key QSettings can be asked for: it tidies the slashes of the keys asked
// and has no value for an empty key.
bool CanBeAskedFor(const QString& key) {
  return !key.isEmpty() && !key.startsWith(QLatin1Char('/')) && !key.endsWith(QLatin1Char('/')) &&
         !key.contains(QLatin1String("//"));
}

QVariant OurValue(QByteArrayView content, const IniStructure& structure, const QString& key) {
  const IniEntry* entry = EffectiveEntry(structure, key);
  FUZZ_CHECK(entry != nullptr, "a key QSettings reads is missing");
  return IniValue(content.sliced(entry->TextStart, entry->LineEnd - entry->TextStart));
}

// The content is read as QSettings reads it. Returns QSettings' keys.
QStringList CheckReadAsQtReadsIt(const QByteArray& content) {
  QSettings settings(NewFile(ForQt(content)), QSettings::IniFormat);
  QStringList keys = settings.allKeys();  // parses every section
  const IniStructure structure = ParseIniStructure(content);
  FUZZ_CHECK(structure.Damaged == (settings.status() == QSettings::FormatError),
             "damage seen differently");
  QSet<QString> ourKeys;
  for (const IniEntry& entry : structure.Entries)
    ourKeys.insert(entry.Key);
  FUZZ_CHECK(ourKeys == QSet<QString>(keys.begin(), keys.end()), "other keys");
  for (const QString& key : keys) {
    if (CanBeAskedFor(key))
      FUZZ_CHECK(SameValue(OurValue(content, structure, key), settings.value(key)),
                 "another value");
  }
  return keys;
}

// A value written into the content reads back, and nothing else changes.
void CheckWrite(const QByteArray& content, const QStringList& keysBefore, const QString& value) {
  {
    const QString spelled = NewFile({});
    QSettings(spelled, QSettings::IniFormat).setValue(DirectoryKey, value);
    FUZZ_CHECK(Content(spelled) ==
                   "[directories]\nCalibration%20Directory=" + IniEscapedString(value) + '\n',
               "spelled otherwise than by QSettings");
  }
  const std::optional<QByteArray> edited = WithIniValue(content, DirectoryKey, value);
  if (!edited)
    return;
  // Every section parsed: looking up a single key, QSettings may miss it.
  const QSettings was(NewFile(ForQt(content)), QSettings::IniFormat);
  was.allKeys();
  const QSettings now(NewFile(ForQt(*edited)), QSettings::IniFormat);
  now.allKeys();
  FUZZ_CHECK(SameValue(now.value(DirectoryKey), value), "the value does not read back");
  for (const QString& key : keysBefore)
    if (key != DirectoryKey && CanBeAskedFor(key))
      FUZZ_CHECK(SameValue(now.value(key), was.value(key)), "another key changed");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  Application = new QCoreApplication(*argc, *argv);
  Root = std::make_unique<QTemporaryDir>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray written(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

  // A directory of its own for each input.
  const QString configRoot = Root->filePath(QString::number(++Files));
  const QString file = configRoot + QStringLiteral("/Quenlow/Trelvane.conf");
  QDir().mkpath(configRoot + QStringLiteral("/Quenlow"));
  {
    QFile out(file);
    FUZZ_CHECK(out.open(QIODevice::WriteOnly) && out.write(written) == written.size(),
               "cannot write the input");
  }
  QSettingsStore store(configRoot);
  try {
    const std::string directory =
        ReadDirectorySetting(store, "Trelvane", "Calibration Directory", "/default/");
    // What was read reads back the same.
    QSettingsStore again(configRoot);
    FUZZ_CHECK(
        ReadDirectorySetting(again, "Trelvane", "Calibration Directory", "/other/") == directory,
        "a second read differs");
  } catch (const SettingsStoreError& error) {
    FUZZ_CHECK(IsOneOfTheMessages(error.what()), "an unexpected message");
    FUZZ_CHECK(Content(file) == written, "a file that raised an error was changed");
  }
  QDir(configRoot).removeRecursively();

  const QStringList keys = CheckReadAsQtReadsIt(written);
  // The value to write: the input's first line, as text.
  CheckWrite(written, keys, QString::fromUtf8(written.left(written.indexOf('\n'))));
  for (const QString& name : QDir(Root->path()).entryList(QDir::Files))
    QFile::remove(Root->filePath(name));
  return 0;
}
