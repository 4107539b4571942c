// The directory memory on the current user's settings store. Built with that
// store: into the plain library on Windows, into the Qt library elsewhere.

#include "settings/directory_setting.h"
#include "settings/settings_store.h"

std::string ReadDirectorySetting(const std::string& keyName, const std::string& valueName,
                                 const std::string& defaultValue) {
  const std::unique_ptr<SettingsStore> store = MakeUserSettingsStore();
  return ReadDirectorySetting(*store, keyName, valueName, defaultValue);
}

void WriteDirectorySetting(const std::string& keyName, const std::string& valueName,
                           const std::string& value) {
  const std::unique_ptr<SettingsStore> store = MakeUserSettingsStore();
  WriteDirectorySetting(*store, keyName, valueName, value);
}
