#pragma once

#include <string>

// The mutex name that marks a program of the install in DIRECTORY as
// running: the same for every spelling of the directory (case, short or long
// names, a "\\?\" prefix, a trailing backslash), and short enough for any
// directory, since object names are limited in length.
std::wstring InstallMutexName(const std::wstring& directory);

// Whether a program of the install in DIRECTORY runs, in any session: its
// mutex exists, even where this user may not open it.
bool InstallInUse(const std::wstring& directory);
