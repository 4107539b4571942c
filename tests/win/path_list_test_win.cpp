#include "packaging/windows/path_list_win.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PathCase {
  const wchar_t* List;
  const wchar_t* With;     // the list after adding C:\Program Files\Trelvane
  const wchar_t* Without;  // the list after removing it
};

constexpr const wchar_t* Directory = L"C:\\Program Files\\Trelvane";

// Every byte that is not the directory's entry stays as it was: empty
// entries, a final ";", other spellings of other directories.
const PathCase Cases[] = {
    {L"", L"C:\\Program Files\\Trelvane", L""},
    {L"C:\\Windows", L"C:\\Windows;C:\\Program Files\\Trelvane", L"C:\\Windows"},
    {L"C:\\Windows;", L"C:\\Windows;C:\\Program Files\\Trelvane", L"C:\\Windows;"},
    {L"C:\\A;;C:\\B", L"C:\\A;;C:\\B;C:\\Program Files\\Trelvane", L"C:\\A;;C:\\B"},
    {L"C:\\A;C:\\Program Files\\Trelvane;C:\\B", L"C:\\A;C:\\Program Files\\Trelvane;C:\\B",
     L"C:\\A;C:\\B"},
    {L"C:\\Program Files\\Trelvane;C:\\B", L"C:\\Program Files\\Trelvane;C:\\B", L"C:\\B"},
    {L"C:\\A;c:\\program files\\TRELVANE\\", L"C:\\A;c:\\program files\\TRELVANE\\", L"C:\\A"},
    {L"C:\\A;\"C:\\Program Files\\Trelvane\"", L"C:\\A;\"C:\\Program Files\\Trelvane\"", L"C:\\A"},
    {L"C:\\Program Files\\Trelvane2;C:\\Program Files",
     L"C:\\Program Files\\Trelvane2;C:\\Program Files;C:\\Program Files\\Trelvane",
     L"C:\\Program Files\\Trelvane2;C:\\Program Files"},
    // Named twice (the user added it again): the last one, which the
    // installer appended, goes.
    {L"C:\\Program Files\\Trelvane;C:\\B;C:\\Program Files\\Trelvane",
     L"C:\\Program Files\\Trelvane;C:\\B;C:\\Program Files\\Trelvane",
     L"C:\\Program Files\\Trelvane;C:\\B"},
};

TEST(PathListTest, AddsAndRemovesOnlyTheDirectorysEntry) {
  for (const PathCase& c : Cases) {
    SCOPED_TRACE(testing::Message() << "list: " << testing::PrintToString(std::wstring(c.List)));
    EXPECT_EQ(PathListWith(c.List, Directory), c.With);
    EXPECT_EQ(PathListWithout(c.List, Directory), c.Without);
  }
}

}  // namespace
