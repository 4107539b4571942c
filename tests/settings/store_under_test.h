#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "settings/settings_store.h"

// The value the directory memory keeps its directory under.
inline const std::string ValueName = "Calibration Directory";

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

  // The value as the store holds it, in the store's own form (for a settings
  // file, the whole file), or nothing when there is none: the same before and
  // after an operation that must change nothing.
  virtual std::optional<std::string> Snapshot(const std::string& valueName) = 0;

  // Whether the store holds text under valueName as a string value, as a
  // reader other than this program finds it there.
  virtual bool HoldsString(const std::string& valueName, const std::string& text) = 0;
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
