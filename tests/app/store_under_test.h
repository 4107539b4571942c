#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/settings_store.h"

// One test's own settings store of some kind, with the means to put values
// into it and to look at them behind the store's back.
class StoreFixture {
 public:
  virtual ~StoreFixture() = default;

  // The application key name the cases use with this store.
  virtual std::string KeyName() const = 0;

  // A store object, as one operation makes it.
  virtual std::unique_ptr<SettingsStore> Open() = 0;

  // A store object whose backing cannot be written; null when this kind of
  // store cannot be made so for real, and a store that refuses writes stands
  // in.
  virtual std::unique_ptr<SettingsStore> OpenUnwritable() = 0;

  // Whether the store has expandable strings.
  virtual bool HasExpandableStrings() const = 0;

  // Stores a value under valueName in the directory key of KeyName(),
  // creating the keys. A string's data is its text; an Other value is of any
  // kind that is neither string nor binary.
  virtual void Plant(const std::string& valueName, ValueType type, const std::string& data) = 0;

  // The value as stored, or nothing when there is none.
  virtual std::optional<StoredValue> Inspect(const std::string& valueName) = 0;

  // The data of a string value holding text, as the store keeps it.
  virtual std::string StringData(const std::string& text) const = 0;
};

// A kind of settings store that the shared directory-memory cases run on.
struct StoreUnderTest {
  const char* Name = "";
  std::function<std::unique_ptr<StoreFixture>()> MakeFixture;
};

// The shared cases (directory_setting_test.cpp), run on each kind of store.
class DirectoryMemory : public testing::TestWithParam<StoreUnderTest> {};

inline void PrintTo(const StoreUnderTest& store, std::ostream* out) {
  *out << store.Name;
}

inline void PrintTo(const StoredValue& value, std::ostream* out) {
  static const char* const typeNames[] = {"String", "ExpandableString", "Binary", "Other"};
  *out << typeNames[static_cast<int>(value.Type)] << " \"";
  for (const char c : value.Data) {
    if (c >= ' ' && c <= '~')
      *out << c;
    else
      *out << "\\x" << std::hex << static_cast<int>(static_cast<unsigned char>(c)) << std::dec;
  }
  *out << '"';
}
