#pragma once

#include <stdexcept>
#include <string>

class SettingsStore;

// A settings store failure that the user is told about; what() is the message.
class SettingsStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The remembered directory kept as valueName in "\Software\Quenlow\<keyName>
// \directories" of the user's settings. Returns defaultValue, and stores it,
// when no value is stored; returns defaultValue without storing anything when
// the directory key cannot be opened. Throws SettingsStoreError with "Failed to
// create key %s", "Failed to get data for '%s'", "Invalid data type for '%s'"
// or "Failed to set data for '%s'".
std::string ReadDirectorySetting(const std::string& keyName, const std::string& valueName,
                                 const std::string& defaultValue);

// Stores value as the remembered directory. Does nothing when the directory
// key cannot be opened. Throws SettingsStoreError with "Failed to set data for
// '%s'" when the value cannot be written.
void WriteDirectorySetting(const std::string& keyName, const std::string& valueName,
                           const std::string& value);

// The same on a given store.
std::string ReadDirectorySetting(SettingsStore& store, const std::string& keyName,
                                 const std::string& valueName, const std::string& defaultValue);
void WriteDirectorySetting(SettingsStore& store, const std::string& keyName,
                           const std::string& valueName, const std::string& value);
