/*
 * Keeps a remembered directory as a string value below an application's key in a settings store.
 * Reading first makes sure that the application key exists, then opens the directory key beneath
 * it, and writes the default when the value is absent. The value helpers name no key and work on
 * the one the store has open, so they run between a successful OpenKey and the closer's CloseKey.
 * A directory key that does not open is no error, while a failed create, fetch or write throws
 * SettingsStoreError.
 */
#include "settings/directory_setting.h"

#include "settings/settings_store.h"

namespace {

std::string ApplicationKeyPath(const std::string& keyName) {
  return "\\Software\\Quenlow\\" + keyName;
}

std::string DirectoryKeyPath(const std::string& keyName) {
  return ApplicationKeyPath(keyName) + "\\directories";
}

// Closes the store's current key when the operation ends, also by an error.
class CurrentKeyCloser {
 public:
  explicit CurrentKeyCloser(SettingsStore& store) : Store(store) {}
  ~CurrentKeyCloser() { Store.CloseKey(); }
  CurrentKeyCloser(const CurrentKeyCloser&) = delete;
  CurrentKeyCloser& operator=(const CurrentKeyCloser&) = delete;

 private:
  SettingsStore& Store;
};

std::string ReadStringValue(SettingsStore& store, const std::string& valueName) {
  const std::optional<ValueInfo> info = store.QueryValue(valueName);
  // A value of size zero returns here as empty text, before its type is looked at.
  if (!info || info->Size == 0)
    return {};
  const std::optional<StoredValue> value = store.FetchValue(valueName, info->Size);
  if (!value)
    throw SettingsStoreError("Failed to get data for '" + valueName + "'");
  if (value->Type != ValueType::String && value->Type != ValueType::ExpandableString)
    throw SettingsStoreError("Invalid data type for '" + valueName + "'");
  // Environment references in an expandable string stay as stored.
  return value->Data.substr(0, value->Data.find('\0'));
}

void WriteStringValue(SettingsStore& store, const std::string& valueName, const std::string& text) {
  if (!store.WriteString(valueName, text))
    throw SettingsStoreError("Failed to set data for '" + valueName + "'");
}

}  // namespace

std::string ReadDirectorySetting(SettingsStore& store, const std::string& keyName,
                                 const std::string& valueName, const std::string& defaultValue) {
  // A key that exists but does not open with full access counts as missing.
  const std::string applicationKey = ApplicationKeyPath(keyName);
  if (!store.CanOpenKey(applicationKey) && !store.CreateKey(applicationKey))
    throw SettingsStoreError("Failed to create key " + applicationKey);

  if (!store.OpenKey(DirectoryKeyPath(keyName)))
    return defaultValue;
  // Built only after OpenKey succeeded, so the early return above closes nothing, while a throw
  // below still closes the key.
  const CurrentKeyCloser closer(store);
  // A stored empty value counts as present: it is returned as it is, not replaced by the default.
  if (store.QueryValue(valueName))
    return ReadStringValue(store, valueName);
  WriteStringValue(store, valueName, defaultValue);
  return defaultValue;
}

void WriteDirectorySetting(SettingsStore& store, const std::string& keyName,
                           const std::string& valueName, const std::string& value) {
  // Opening the directory key creates the keys above it too.
  if (!store.OpenKey(DirectoryKeyPath(keyName)))
    return;
  const CurrentKeyCloser closer(store);
  WriteStringValue(store, valueName, value);
}
