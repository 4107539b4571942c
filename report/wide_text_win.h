#pragma once

#include <string>
#include <string_view>

// Paths and texts are UTF-8 inside the program on Windows too, so that any
// file name opens; the Windows calls take them as UTF-16.

// UTF-8 as UTF-16; a byte that is not valid UTF-8 becomes U+FFFD.
std::wstring WideText(std::string_view utf8);

// UTF-16 as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf8Text(std::wstring_view wide);
