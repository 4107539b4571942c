#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "settings/ini_structure.h"
#include "settings/settings_store.h"

// Settings in INI files as QSettings reads and writes them. The key
// "\Software\<organization>\<application>" is the file
// <configRoot>/<organization>/<application>.conf and the keys below it are
// groups in that file. A string is a String value, a byte array a Binary one,
// anything else (a string list, "@Variant(...)") Other. Texts are file-name
// bytes, kept as they are also where they are not UTF-8 (TextOfNameBytes).
// With an empty configRoot no key opens. A file that cannot be read, that is no regular file, that
// is too large or that is damaged opens no key, so it is never written. Writing a value changes
// that value's entry and keeps the rest of the file byte for byte. The file is read here rather
// than by QSettings, which keeps a parsed copy of each file for as long as its size and time stay
// the same.
class QSettingsStore final : public SettingsStore {
 public:
  explicit QSettingsStore(QString configRoot);
  QSettingsStore(const QSettingsStore&) = delete;
  QSettingsStore& operator=(const QSettingsStore&) = delete;

  bool CanOpenKey(const std::string& keyPath) override;
  bool CreateKey(const std::string& keyPath) override;
  bool OpenKey(const std::string& keyPath) override;
  std::optional<ValueInfo> QueryValue(const std::string& valueName) override;
  std::optional<StoredValue> FetchValue(const std::string& valueName, std::size_t size) override;
  bool WriteString(const std::string& valueName, const std::string& text) override;
  void CloseKey() override;

 private:
  // The file of a key and the key's group in it, as read when it was opened.
  struct OpenFile {
    QString FileName;
    QString Group;
    QByteArray Content;
    IniStructure Structure;
  };

  std::optional<OpenFile> Open(const std::string& keyPath) const;
  std::optional<StoredValue> Value(const std::string& valueName) const;
  QString KeyOf(const std::string& valueName) const;

  QString ConfigRoot;
  std::optional<OpenFile> Current;
};
