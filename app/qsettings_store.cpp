#include "app/qsettings_store.h"

#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <vector>

namespace {

QString FromText(const std::string& text) {
  return QFile::decodeName(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

std::string ToText(const QByteArray& bytes) {
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Where a key path's settings live: a file and a group in it.
struct SettingsLocation {
  QString FileName;
  QString Group;
};

std::optional<SettingsLocation> LocationOf(const QString& configRoot, const std::string& keyPath) {
  const QStringList names = FromText(keyPath).split(QLatin1Char('\\'));
  // "", "Software", organization, application, groups...
  if (names.size() < 4 || !names[0].isEmpty() || names[1] != QLatin1String("Software") ||
      names.mid(1).contains(QString()))
    return std::nullopt;
  return SettingsLocation{configRoot + QLatin1Char('/') + names[2] + QLatin1Char('/') + names[3] +
                              QLatin1String(".conf"),
                          names.mid(4).join(QLatin1Char('/'))};
}

// A version of a file on disk.
struct FileVersion {
  QString FileName;
  qint64 Size = 0;
  QDateTime Modified;

  bool operator==(const FileVersion&) const = default;
};

FileVersion CurrentVersion(const QString& fileName) {
  const QFileInfo info(fileName);
  return FileVersion{info.absoluteFilePath(), info.size(), info.lastModified()};
}

// Qt parses a file once per process and reuses the result while the file
// stays unchanged, without its parse errors. The damaged versions seen are
// remembered so that a later opening does not take them for sound. Used from
// the user-interface thread only.
std::vector<FileVersion>& DamagedVersions() {
  static std::vector<FileVersion> versions;
  return versions;
}

// The settings file, when it can be read in full; a missing file counts as
// empty. A damaged file is refused: writing to it would make Qt rewrite it
// with only the parts it understood.
std::unique_ptr<QSettings> OpenSoundFile(const QString& fileName) {
  auto settings = std::make_unique<QSettings>(fileName, QSettings::IniFormat);
  settings->allKeys();  // parses every group, which reports damage
  std::vector<FileVersion>& damaged = DamagedVersions();
  const FileVersion version = CurrentVersion(fileName);
  if (settings->status() == QSettings::FormatError)
    damaged.push_back(version);
  if (settings->status() != QSettings::NoError ||
      std::find(damaged.begin(), damaged.end(), version) != damaged.end())
    return nullptr;
  return settings;
}

StoredValue StoredValueOf(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QString:
      return {ValueType::String, ToText(QFile::encodeName(value.toString()))};
    case QMetaType::QByteArray:
      return {ValueType::Binary, ToText(value.toByteArray())};
    case QMetaType::UnknownType:  // "@Invalid()" holds no data
      return {ValueType::Other, {}};
    default: {
      // Other kinds are kept as Qt serialises them.
      QByteArray data;
      QDataStream stream(&data, QIODevice::WriteOnly);
      stream << value;
      return {ValueType::Other, ToText(data)};
    }
  }
}

}  // namespace

QSettingsStore::QSettingsStore(QString configRoot) : ConfigRoot(std::move(configRoot)) {}

QSettingsStore::~QSettingsStore() = default;

bool QSettingsStore::CanOpenKey(const std::string& keyPath) {
  const std::optional<SettingsLocation> location = LocationOf(ConfigRoot, keyPath);
  return location && OpenSoundFile(location->FileName) != nullptr;
}

bool QSettingsStore::CreateKey(const std::string& keyPath) {
  // A group comes into being with its first value, so there is nothing to
  // write until then.
  return CanOpenKey(keyPath);
}

bool QSettingsStore::OpenKey(const std::string& keyPath) {
  CloseKey();
  const std::optional<SettingsLocation> location = LocationOf(ConfigRoot, keyPath);
  if (!location)
    return false;
  Current = OpenSoundFile(location->FileName);
  if (!Current)
    return false;
  CurrentGroup = location->Group;
  return true;
}

std::optional<ValueInfo> QSettingsStore::QueryValue(const std::string& valueName) {
  const std::optional<StoredValue> value = Value(valueName);
  if (!value)
    return std::nullopt;
  return ValueInfo{value->Type, value->Data.size()};
}

std::optional<StoredValue> QSettingsStore::FetchValue(const std::string& valueName,
                                                      std::size_t size) {
  std::optional<StoredValue> value = Value(valueName);
  if (!value || value->Data.size() > size)
    return std::nullopt;
  return value;
}

bool QSettingsStore::WriteString(const std::string& valueName, const std::string& text) {
  // Asked first: a change that cannot be saved would stay queued in Qt's
  // shared copy of the file and be tried again by later QSettings objects.
  if (!Current || !Current->isWritable())
    return false;
  Current->setValue(KeyOf(valueName), FromText(text));
  Current->sync();
  return Current->status() == QSettings::NoError;
}

void QSettingsStore::CloseKey() {
  Current.reset();
  CurrentGroup.clear();
}

std::optional<StoredValue> QSettingsStore::Value(const std::string& valueName) const {
  const QString key = KeyOf(valueName);
  if (!Current || !Current->contains(key))
    return std::nullopt;
  return StoredValueOf(Current->value(key));
}

QString QSettingsStore::KeyOf(const std::string& valueName) const {
  const QString name = FromText(valueName);
  return CurrentGroup.isEmpty() ? name : CurrentGroup + QLatin1Char('/') + name;
}

std::unique_ptr<SettingsStore> MakeUserSettingsStore() {
  // ~/.config, or $XDG_CONFIG_HOME, on Linux.
  return std::make_unique<QSettingsStore>(
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}
