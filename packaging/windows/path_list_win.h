#pragma once

#include <string>
#include <string_view>

// The directories of a PATH value: entries separated by ";". An entry names a
// directory when it is the same path in any case, with or without a final
// backslash or surrounding quotes. Everything else in the value (empty
// entries, other spellings, the order) is kept as it is.

// Whether an entry of the list names the directory.
bool PathListNames(std::wstring_view list, std::wstring_view directory);

// The list with the directory as its last entry, or unchanged when an entry
// already names it.
std::wstring PathListWith(std::wstring_view list, std::wstring_view directory);

// The list without its last entry that names the directory (the one that
// PathListWith appended), or unchanged when none does.
std::wstring PathListWithout(std::wstring_view list, std::wstring_view directory);
