// The user's settings on Windows: the registry under HKEY_CURRENT_USER.

#include <windows.h>

#include "report/wide_text_win.h"
#include "settings/settings_store.h"

namespace {

// A key path begins with "\" to name the key from the root; the registry
// calls want it without. Names are UTF-8 here and UTF-16 in the registry's
// wide calls, so that a directory of any name is kept whole.
std::wstring SubKeyOf(const std::string& keyPath) {
  return WideText(std::string_view(keyPath).substr(keyPath.starts_with('\\') ? 1 : 0));
}

// Picks the types FetchValue converts to UTF-8. Others, REG_MULTI_SZ included, keep their raw
// bytes.
bool IsString(DWORD type) {
  return type == REG_SZ || type == REG_EXPAND_SZ;
}

ValueType ValueTypeOf(DWORD type) {
  switch (type) {
    case REG_SZ:
      return ValueType::String;
    case REG_EXPAND_SZ:
      return ValueType::ExpandableString;
    case REG_BINARY:
      return ValueType::Binary;
    default:
      return ValueType::Other;
  }
}

// Owns at most one open key, Current, which querying, fetching and writing act on, so OpenKey must
// succeed first. Copying is deleted because two owners would close the same handle.
class RegistryStore final : public SettingsStore {
 public:
  RegistryStore() = default;
  ~RegistryStore() override { CloseKey(); }
  RegistryStore(const RegistryStore&) = delete;
  RegistryStore& operator=(const RegistryStore&) = delete;

  bool CanOpenKey(const std::string& keyPath) override {
    HKEY key = nullptr;
    // Opens without creating, so a missing key stays missing. It asks for the same access as
    // Create, so a key that is only readable counts as one that cannot be opened.
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, SubKeyOf(keyPath).c_str(), 0, KEY_ALL_ACCESS, &key) !=
        ERROR_SUCCESS)
      return false;
    ::RegCloseKey(key);
    return true;
  }

  bool CreateKey(const std::string& keyPath) override {
    HKEY key = nullptr;
    if (!Create(keyPath, key))
      return false;
    ::RegCloseKey(key);
    return true;
  }

  bool OpenKey(const std::string& keyPath) override {
    // The old key goes first, so a failed open leaves no key current rather than the previous one.
    CloseKey();
    HKEY key = nullptr;
    if (!Create(keyPath, key))
      return false;
    Current = key;
    return true;
  }

  std::optional<ValueInfo> QueryValue(const std::string& valueName) override {
    DWORD type = 0;
    DWORD size = 0;
    // Without a buffer the call reports only type and size. For strings that is the UTF-16 size:
    // "abc" with its zero gives 8, while FetchValue returns 4 bytes of UTF-8.
    if (::RegQueryValueExW(Current, WideText(valueName).c_str(), nullptr, &type, nullptr, &size) !=
        ERROR_SUCCESS)
      return std::nullopt;
    return ValueInfo{ValueTypeOf(type), size};
  }

  std::optional<StoredValue> FetchValue(const std::string& valueName, std::size_t size) override {
    std::string data(size, '\0');
    DWORD type = 0;
    // Goes in as the buffer's capacity and comes out as the bytes stored. A value larger than size
    // makes the call fail, so nothing is returned.
    DWORD length = static_cast<DWORD>(size);
    if (::RegQueryValueExW(Current, WideText(valueName).c_str(), nullptr, &type,
                           reinterpret_cast<BYTE*>(data.data()), &length) != ERROR_SUCCESS)
      return std::nullopt;
    data.resize(length);
    // A string's UTF-16 as UTF-8, its zero characters kept where they are.
    if (IsString(type))
      data = Utf8Text(std::wstring_view(reinterpret_cast<const wchar_t*>(data.data()),
                                        data.size() / sizeof(wchar_t)));
    return StoredValue{ValueTypeOf(type), data};
  }

  bool WriteString(const std::string& valueName, const std::string& text) override {
    // The text and its terminating zero.
    const std::wstring wide = WideText(text);
    // The size is in bytes: "abc" passes (3 + 1) * 2 = 8. An existing value of another type
    // becomes REG_SZ.
    return ::RegSetValueExW(Current, WideText(valueName).c_str(), 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(wide.c_str()),
                            static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t))) ==
           ERROR_SUCCESS;
  }

  void CloseKey() override {
    if (Current != nullptr) {
      ::RegCloseKey(Current);
      // Keeps a later CloseKey, such as the destructor's, from closing the handle twice.
      Current = nullptr;
    }
  }

 private:
  // Opens the key if it exists, otherwise creates it along with missing parents. On success the
  // caller must close the handle.
  static bool Create(const std::string& keyPath, HKEY& key) {
    return ::RegCreateKeyExW(HKEY_CURRENT_USER, SubKeyOf(keyPath).c_str(), 0, nullptr,
                             REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                             nullptr) == ERROR_SUCCESS;
  }

  HKEY Current = nullptr;
};

}  // namespace

std::unique_ptr<SettingsStore> MakeUserSettingsStore() {
  return std::make_unique<RegistryStore>();
}
