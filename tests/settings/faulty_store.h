#pragma once

#include <memory>
#include <set>
#include <utility>

#include "settings/settings_store.h"

enum class StoreOperation { CanOpenKey, CreateKey, OpenKey, FetchValue, WriteString };

// Passes operations on to a real store, except the refused ones, which fail
// as a store reports failure: for refusals that a real store cannot be made
// to give on demand. Also tells whether a key was left open.
class FaultyStore final : public SettingsStore {
 public:
  FaultyStore(std::unique_ptr<SettingsStore> store, std::set<StoreOperation> refused)
      : Store(std::move(store)), Refused(std::move(refused)) {}

  bool CanOpenKey(const std::string& keyPath) override {
    return !IsRefused(StoreOperation::CanOpenKey) && Store->CanOpenKey(keyPath);
  }
  bool CreateKey(const std::string& keyPath) override {
    return !IsRefused(StoreOperation::CreateKey) && Store->CreateKey(keyPath);
  }
  bool OpenKey(const std::string& keyPath) override {
    CloseKey();
    KeyOpen = !IsRefused(StoreOperation::OpenKey) && Store->OpenKey(keyPath);
    return KeyOpen;
  }
  std::optional<ValueInfo> QueryValue(const std::string& valueName) override {
    return Store->QueryValue(valueName);
  }
  std::optional<StoredValue> FetchValue(const std::string& valueName, std::size_t size) override {
    if (IsRefused(StoreOperation::FetchValue))
      return std::nullopt;
    return Store->FetchValue(valueName, size);
  }
  bool WriteString(const std::string& valueName, const std::string& text) override {
    return !IsRefused(StoreOperation::WriteString) && Store->WriteString(valueName, text);
  }
  void CloseKey() override {
    Store->CloseKey();
    KeyOpen = false;
  }

  bool KeyIsOpen() const { return KeyOpen; }

 private:
  bool IsRefused(StoreOperation operation) const { return Refused.contains(operation); }

  std::unique_ptr<SettingsStore> Store;
  std::set<StoreOperation> Refused;
  bool KeyOpen = false;
};
