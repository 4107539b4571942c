#include "app/qsettings_store.h"

#include <QDataStream>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include "app/ini_structure.h"
#include "app/ini_value_edit.h"
#include "app/settings_file.h"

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

// The settings file, when it can be used: a missing file counts as empty.
// One that is no regular file, is too large or is damaged is refused, so it
// is never written. The checks are made on bytes read here: Qt keeps a parsed
// copy of each file, without its errors, while the file's size and time stay
// the same. Qt then reads the values.
std::unique_ptr<QSettings> OpenSoundFile(const QString& fileName) {
  const std::optional<QByteArray> content = ReadSettingsFile(fileName);
  if (!content || ParseIniStructure(*content).Damaged)
    return nullptr;
  auto settings = std::make_unique<QSettings>(fileName, QSettings::IniFormat);
  if (settings->status() != QSettings::NoError)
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
  CurrentFile = location->FileName;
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
  // Qt would write the whole file anew with only what it understood, so the
  // one value is changed in the file's own bytes, read afresh.
  if (!Current)
    return false;
  const std::optional<QByteArray> content = ReadSettingsFile(CurrentFile);
  if (!content)
    return false;
  const std::optional<QByteArray> edited = WithIniValue(*content, KeyOf(valueName), FromText(text));
  return edited && WriteSettingsFile(CurrentFile, *edited);
}

void QSettingsStore::CloseKey() {
  Current.reset();
  CurrentFile.clear();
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
