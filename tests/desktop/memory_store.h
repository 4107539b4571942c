/*
 * Keeps settings as a map from key path to named values, behind the interface of a settings store.
 * Stores opened from one MemorySettings share its map, so what one writes the next can read.
 * OpenKey must come before a value is queried, fetched or written, since those go through the
 * pointer it sets and CloseKey clears.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "settings/settings_store.h"

// Settings kept in memory, shared by every store object made from it, as
// the user's settings are shared by the operations of a run.
class MemorySettings {
 public:
  using Values = std::map<std::string, StoredValue>;

  std::unique_ptr<SettingsStore> Open();

  std::map<std::string, Values> Keys;
};

class MemoryStore final : public SettingsStore {
 public:
  explicit MemoryStore(MemorySettings& settings) : Settings(settings) {}

  bool CanOpenKey(const std::string& keyPath) override { return Settings.Keys.contains(keyPath); }
  bool CreateKey(const std::string& keyPath) override {
    // Indexing adds an empty key if there is none and leaves an existing one as it is.
    Settings.Keys[keyPath];
    return true;
  }
  bool OpenKey(const std::string& keyPath) override {
    Current = &Settings.Keys[keyPath];
    return true;
  }
  std::optional<ValueInfo> QueryValue(const std::string& valueName) override {
    const auto value = Current->find(valueName);
    if (value == Current->end())
      return std::nullopt;
    // One more than the text's length: "/" gives 2.
    return ValueInfo{value->second.Type, value->second.Data.size() + 1};
  }
  std::optional<StoredValue> FetchValue(const std::string& valueName, std::size_t) override {
    return Current->at(valueName);
  }
  bool WriteString(const std::string& valueName, const std::string& text) override {
    (*Current)[valueName] = {ValueType::String, text};
    return true;
  }
  void CloseKey() override { Current = nullptr; }

 private:
  MemorySettings& Settings;
  MemorySettings::Values* Current = nullptr;
};

// Stands after MemoryStore, whose full definition it needs. The store keeps a reference, so the
// settings must outlive it.
inline std::unique_ptr<SettingsStore> MemorySettings::Open() {
  return std::make_unique<MemoryStore>(*this);
}
