#include "settings/qsettings_store.h"

#include <QDataStream>
#include <QFile>

#include "settings/ini_value.h"
#include "settings/ini_value_edit.h"
#include "settings/name_bytes_text.h"
#include "settings/settings_file.h"

namespace {

QString FromText(const std::string& text) {
  return TextOfNameBytes(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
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
  if (configRoot.isEmpty())
    return std::nullopt;
  const QStringList names = FromText(keyPath).split(QLatin1Char('\\'));
  // "", "Software", organization, application, groups...
  if (names.size() < 4 || !names[0].isEmpty() || names[1] != QLatin1String("Software") ||
      names.mid(1).contains(QString()))
    return std::nullopt;
  return SettingsLocation{configRoot + QLatin1Char('/') + names[2] + QLatin1Char('/') + names[3] +
                              QLatin1String(".conf"),
                          names.mid(4).join(QLatin1Char('/'))};
}

StoredValue StoredValueOf(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QString:
      return {ValueType::String, ToText(NameBytesOfText(value.toString()))};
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

bool QSettingsStore::CanOpenKey(const std::string& keyPath) {
  return Open(keyPath).has_value();
}

bool QSettingsStore::CreateKey(const std::string& keyPath) {
  // A group comes into being with its first value, so there is nothing to
  // write until then.
  return CanOpenKey(keyPath);
}

bool QSettingsStore::OpenKey(const std::string& keyPath) {
  CloseKey();
  Current = Open(keyPath);
  return Current.has_value();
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
  // QSettings would write the whole file anew with only what it understood,
  // so the one value is changed in the file's own bytes, read afresh.
  if (!Current)
    return false;
  const std::optional<QByteArray> content = ReadSettingsFile(Current->FileName);
  if (!content)
    return false;
  const std::optional<QByteArray> edited = WithIniValue(*content, KeyOf(valueName), FromText(text));
  return edited && WriteSettingsFile(Current->FileName, *edited);
}

void QSettingsStore::CloseKey() {
  Current.reset();
}

std::optional<QSettingsStore::OpenFile> QSettingsStore::Open(const std::string& keyPath) const {
  const std::optional<SettingsLocation> location = LocationOf(ConfigRoot, keyPath);
  if (!location)
    return std::nullopt;
  // A missing file counts as empty. A damaged one is refused, and so never
  // written.
  std::optional<QByteArray> content = ReadSettingsFile(location->FileName);
  if (!content)
    return std::nullopt;
  IniStructure structure = ParseIniStructure(*content);
  if (structure.Damaged)
    return std::nullopt;
  return OpenFile{location->FileName, location->Group, std::move(*content), std::move(structure)};
}

std::optional<StoredValue> QSettingsStore::Value(const std::string& valueName) const {
  if (!Current)
    return std::nullopt;
  const IniEntry* found = EffectiveEntry(Current->Structure, KeyOf(valueName));
  if (found == nullptr)
    return std::nullopt;
  return StoredValueOf(IniValue(QByteArrayView(Current->Content)
                                    .sliced(found->TextStart, found->LineEnd - found->TextStart)));
}

QString QSettingsStore::KeyOf(const std::string& valueName) const {
  const QString name = FromText(valueName);
  return Current->Group.isEmpty() ? name : Current->Group + QLatin1Char('/') + name;
}

namespace {

// $XDG_CONFIG_HOME, or ~/.config. A relative directory is no place to keep a
// user's settings, which would then follow the program's working directory:
// the XDG rules have it ignored. With no home either there is none, rather
// than a /.config shared by every user without one.
QString UserConfigRoot() {
  const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
  if (configHome.startsWith('/'))
    return QFile::decodeName(configHome);
  const QByteArray home = qgetenv("HOME");
  if (home.startsWith('/'))
    return QFile::decodeName(home) + QLatin1String("/.config");
  return {};
}

}  // namespace

std::unique_ptr<SettingsStore> MakeUserSettingsStore() {
  return std::make_unique<QSettingsStore>(UserConfigRoot());
}
