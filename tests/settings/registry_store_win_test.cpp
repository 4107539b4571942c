// The registry store: the shared directory-memory cases on the real registry
// of the current user, and what only the registry can show. Every fixture has
// an application key of its own, so that test processes running side by side
// in one registry never meet, and removes it afterwards.

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "report/wide_text_win.h"
#include "settings/directory_setting.h"
#include "settings/settings_store.h"
#include "tests/settings/store_under_test.h"

namespace {

// A raw registry value: its type code and data, a string's as UTF-8 with
// its terminating zero, as the program's texts are.
struct RegistryValue {
  // REG_NONE until a query fills it in.
  DWORD Type = REG_NONE;
  std::string Data;
};

class RegistryFixture final : public StoreFixture {
 public:
  // The process number keeps apart processes running at once, and the counter the fixtures within
  // one: process 4321 gives TrelvaneTest-4321-1, then TrelvaneTest-4321-2. The registry is not
  // touched yet.
  RegistryFixture()
      : Name("TrelvaneTest-" + std::to_string(::GetCurrentProcessId()) + "-" +
             std::to_string(++Count)) {}
  // Removes the application key with everything below it, and leaves the Quenlow key above it,
  // which other test processes may be using. The result is ignored, since a test may not have made
  // the key at all.
  ~RegistryFixture() override {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, WideText(ApplicationKey()).c_str());
  }
  // A copy would have the same name, and the first of the two to go would delete the key under the
  // other.
  RegistryFixture(const RegistryFixture&) = delete;
  RegistryFixture& operator=(const RegistryFixture&) = delete;

  std::string KeyName() const override { return Name; }
  // This is the current user's real store. Only the application key's name keeps a test away from
  // other settings.
  std::unique_ptr<SettingsStore> Open() override { return MakeUserSettingsStore(); }
  // The registry of a test user cannot be made read-only on demand.
  std::unique_ptr<SettingsStore> OpenUnwritable() override { return nullptr; }
  bool HasExpandableStrings() const override { return true; }

  void Plant(const std::string& valueName, ValueType type, const std::string& data) override {
    switch (type) {
      case ValueType::String:
        // SetRaw adds nothing to the data, so the terminating zero that a registry string carries
        // is put on here.
        SetRaw(valueName, REG_SZ, data + '\0');
        break;
      case ValueType::ExpandableString:
        SetRaw(valueName, REG_EXPAND_SZ, data + '\0');
        break;
      case ValueType::Binary:
        SetRaw(valueName, REG_BINARY, data);
        break;
      case ValueType::Other:
        // The length is given because the text would otherwise end at the first zero byte, leaving
        // one byte of the four.
        SetRaw(valueName, REG_DWORD, std::string("\x07\x00\x00\x00", 4));
        break;
    }
  }

  std::optional<std::string> Snapshot(const std::string& valueName) override {
    const std::optional<RegistryValue> raw = GetRaw(valueName);
    if (!raw)
      return std::nullopt;
    // The type goes in front, so a value rewritten with the same data under another type still
    // counts as changed. REG_SZ, for example, gives "1:" and then the text.
    return std::to_string(raw->Type) + ":" + raw->Data;
  }

  // A string value, REG_SZ, keeps its terminating zero.
  bool HoldsString(const std::string& valueName, const std::string& text) override {
    const std::optional<RegistryValue> raw = GetRaw(valueName);
    return raw && raw->Type == REG_SZ && raw->Data == text + '\0';
  }

  std::string ApplicationKey() const { return "Software\\Quenlow\\" + Name; }
  std::string DirectoryKey() const { return ApplicationKey() + "\\directories"; }

  // The types whose data is UTF-16 in the registry and UTF-8 in a RegistryValue; data of other
  // types is passed on byte for byte.
  static bool IsString(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }

  bool KeyExists(const std::string& subKey) const {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, WideText(subKey).c_str(), 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
      return false;
    ::RegCloseKey(key);
    return true;
  }

  // Puts a value in place without going through the store. It returns void because ASSERT_EQ
  // leaves the function with a plain return.
  void SetRaw(const std::string& valueName, DWORD type, const std::string& data) {
    HKEY key = nullptr;
    // Opens the key or creates it, with any missing keys above it, so a test can plant a value
    // before the store has run.
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, WideText(DirectoryKey()).c_str(), 0, nullptr,
                                REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::wstring wide = WideText(data);
    const auto* bytes = IsString(type) ? reinterpret_cast<const BYTE*>(wide.data())
                                       : reinterpret_cast<const BYTE*>(data.data());
    // The registry counts bytes, not characters: "C:\" with its zero is four wide characters, so
    // eight bytes.
    const std::size_t size = IsString(type) ? wide.size() * sizeof(wchar_t) : data.size();
    EXPECT_EQ(::RegSetValueExW(key, WideText(valueName).c_str(), 0, type, bytes,
                               static_cast<DWORD>(size)),
              ERROR_SUCCESS);
    ::RegCloseKey(key);
  }

  // Nothing when the key or the value is missing. The key is closed on the way out in either case,
  // before the status is looked at.
  std::optional<RegistryValue> GetRaw(const std::string& valueName) const {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, WideText(DirectoryKey()).c_str(), 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
      return std::nullopt;
    RegistryValue value;
    const std::wstring name = WideText(valueName);
    DWORD size = 0;
    // Without a buffer the call gives only the type and the size in bytes; the second call fetches
    // the data into a buffer of that size.
    LSTATUS status = ::RegQueryValueExW(key, name.c_str(), nullptr, &value.Type, nullptr, &size);
    if (status == ERROR_SUCCESS) {
      value.Data.resize(size);
      status = ::RegQueryValueExW(key, name.c_str(), nullptr, &value.Type,
                                  reinterpret_cast<BYTE*>(value.Data.data()), &size);
      // Cut to the size that the second call reports, which is the number of bytes really filled
      // in.
      value.Data.resize(size);
    }
    ::RegCloseKey(key);
    if (status != ERROR_SUCCESS)
      return std::nullopt;
    // The view is given its length, bytes divided by the size of a wide character, so the
    // terminating zero is kept and a test can check for it.
    if (IsString(value.Type))
      value.Data = Utf8Text(std::wstring_view(reinterpret_cast<const wchar_t*>(value.Data.data()),
                                              value.Data.size() / sizeof(wchar_t)));
    return value;
  }

 private:
  // One counter for all fixtures of the process, atomic so that two made at once still get
  // different numbers.
  static inline std::atomic<int> Count = 0;
  std::string Name;
};

INSTANTIATE_TEST_SUITE_P(Registry, DirectoryMemory,
                         testing::Values(StoreUnderTest{
                             "Registry", [] { return std::make_unique<RegistryFixture>(); }}),
                         [](const auto&) { return std::string("Registry"); });

TEST(UserRegistry, FirstRunStoresTheDefaultAsAStringWithItsTerminatingZero) {
  const RegistryFixture registry;
  const std::string programDirectory = "C:\\Program Files\\Trelvane\\";
  // Makes sure that this really is a first run: a key left over from elsewhere would make the
  // checks below worthless.
  ASSERT_FALSE(registry.KeyExists(registry.ApplicationKey()));

  EXPECT_EQ(ReadDirectorySetting(registry.KeyName(), ValueName, programDirectory),
            programDirectory);
  EXPECT_TRUE(registry.KeyExists(registry.ApplicationKey()));
  EXPECT_TRUE(registry.KeyExists(registry.DirectoryKey()));
  const std::optional<RegistryValue> stored = registry.GetRaw(ValueName);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(stored->Data, programDirectory + '\0');  // length + 1 bytes

  // A later run reads what the first one stored, not its own default.
  EXPECT_EQ(ReadDirectorySetting(registry.KeyName(), ValueName, "D:\\Other\\"), programDirectory);
}

TEST(UserRegistry, ADwordValueIsRefusedAndStaysUntilTheNextWrite) {
  RegistryFixture registry;
  const std::string dword("\x2A\x00\x00\x00", 4);
  registry.SetRaw(ValueName, REG_DWORD, dword);

  try {
    ReadDirectorySetting(registry.KeyName(), ValueName, "C:\\Trelvane\\");
    // Records the failure without throwing, so the checks after the try block still run.
    ADD_FAILURE() << "no error";
  } catch (const SettingsStoreError& error) {
    EXPECT_STREQ(error.what(), "Invalid data type for 'Calibration Directory'");
  }
  std::optional<RegistryValue> stored = registry.GetRaw(ValueName);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Type, static_cast<DWORD>(REG_DWORD));
  // The refused read must not have stored its default over the value.
  EXPECT_EQ(stored->Data, dword);

  WriteDirectorySetting(registry.KeyName(), ValueName, "C:\\Cal\\");
  stored = registry.GetRaw(ValueName);
  ASSERT_TRUE(stored);
  // The write replaces the type along with the data; it does not keep the type that was there.
  EXPECT_EQ(stored->Type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(stored->Data, std::string("C:\\Cal\\") + '\0');
}

TEST(UserRegistry, ADirectoryOfAnyNameIsKeptWhole) {
  // Beyond any code page: the registry's wide calls keep it.
  const RegistryFixture registry;
  // Seven Cyrillic letters between the backslashes, two bytes each in UTF-8.
  const std::string directory = "C:\\\xD0\x9C\xD0\xB0\xD1\x80\xD1\x88\xD1\x80\xD1\x83\xD1\x82\\";
  WriteDirectorySetting(registry.KeyName(), ValueName, directory);
  EXPECT_EQ(ReadDirectorySetting(registry.KeyName(), ValueName, "C:\\Other\\"), directory);
  const std::optional<RegistryValue> stored = registry.GetRaw(ValueName);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Type, static_cast<DWORD>(REG_SZ));
  // Checked in the registry too, since a loss that was the same in both directions could not be
  // seen from the read alone.
  EXPECT_EQ(stored->Data, directory + '\0');
}

}  // namespace
