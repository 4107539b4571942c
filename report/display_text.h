#pragma once

#include <string>
#include <string_view>

// Report text is bytes of the Windows-1252 code page. Where it is shown to a
// person (a terminal, the report view, paper) every byte becomes one Unicode
// character; control bytes, the soft hyphen and the five bytes the code page
// leaves undefined, which would otherwise be invisible, become the one
// visible placeholder.
inline constexpr char32_t ControlPlaceholder = U'\u25A1';  // WHITE SQUARE

// The character a report byte is shown as.
char32_t DisplayCharacter(unsigned char byte);

// The report text as shown: one character per byte.
std::u32string DisplayText(std::string_view bytes);

// The report text as shown, encoded as UTF-8.
std::string DisplayTextUtf8(std::string_view bytes);

// The same, appended to out.
void AppendDisplayTextUtf8(std::string& out, std::string_view bytes);

// UTF-8 text in the report's code page, a character it lacks as "?", the way
// Windows hands file names to programs that use that code page. Text that is
// not valid UTF-8 comes back unchanged.
std::string Utf8ToWindows1252(std::string_view utf8);
