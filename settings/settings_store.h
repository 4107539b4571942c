#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

// The kinds of value a settings store keeps, as far as the directory memory
// tells them apart.
enum class ValueType {
  String,            // REG_SZ
  ExpandableString,  // REG_EXPAND_SZ
  Binary,            // REG_BINARY
  Other,             // any other type
};

// A value's type and the size of its data in bytes.
struct ValueInfo {
  ValueType Type = ValueType::Other;
  std::size_t Size = 0;
};

// A value's type and data.
struct StoredValue {
  ValueType Type = ValueType::Other;
  std::string Data;

  bool operator==(const StoredValue&) const = default;
};

// Per-user settings kept in keys and named values, the registry's way. A key
// path begins with "\" and names a key from the store's root, for example
// "\Software\Quenlow\Trelvane". A store has at most one open key, the current
// key; destroying the store closes it. Failures are reported by the results;
// no operation throws.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // Whether the key exists and opens with full access. Closes it at once.
  virtual bool CanOpenKey(const std::string& keyPath) = 0;

  // Creates the key and any missing key above it, with full access, and
  // closes it at once.
  virtual bool CreateKey(const std::string& keyPath) = 0;

  // Opens the key with full access as the current key, creating it and any
  // missing key above it.
  virtual bool OpenKey(const std::string& keyPath) = 0;

  // The type and data size of a value of the current key; nothing when the
  // value cannot be queried.
  virtual std::optional<ValueInfo> QueryValue(const std::string& valueName) = 0;

  // The type and data of a value of the current key, into a buffer of size
  // bytes; nothing when that fails, also when the data does not fit.
  virtual std::optional<StoredValue> FetchValue(const std::string& valueName, std::size_t size) = 0;

  // Sets a string value in the current key, replacing any value of that name
  // whatever its type.
  virtual bool WriteString(const std::string& valueName, const std::string& text) = 0;

  // Closes the current key, if one is open.
  virtual void CloseKey() = 0;
};

// The current user's settings: the registry under HKEY_CURRENT_USER on
// Windows, a QSettings file in the user's configuration directory elsewhere.
std::unique_ptr<SettingsStore> MakeUserSettingsStore();
