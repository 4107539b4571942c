#pragma once

#include <cstddef>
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

// The character a report byte stands for, for programs rather than people:
// control bytes stay what they are, and the five bytes the code page leaves
// undefined become U+0081, U+008D, U+008F, U+0090 and U+009D, as Windows
// decodes them.
char32_t Windows1252Character(unsigned char byte);

// Report text decoded so, in UTF-8.
std::string Windows1252ToUtf8(std::string_view bytes);

// The report text as shown: one character per byte.
std::u32string DisplayText(std::string_view bytes);

// The report text as shown, encoded as UTF-8.
std::string DisplayTextUtf8(std::string_view bytes);

// The same, appended to out.
void AppendDisplayTextUtf8(std::string& out, std::string_view bytes);

// The most bytes of UTF-8 that one byte of report text is shown as.
inline constexpr std::size_t MaxDisplayUtf8Length = 3;

// The same, written to out, which has room for MaxDisplayUtf8Length bytes
// for each byte and one more; returns the end of what was written.
char* WriteDisplayTextUtf8(char* out, std::string_view bytes);

// Whether a byte is shown as another byte is: as ControlPlaceholder, or the
// no-break space (0xA0) as a blank, like the space.
bool IsShownAlike(unsigned char byte);

// Whether two texts look the same to a person: blanks at their ends unseen,
// at each place the same byte, two bytes shown as ControlPlaceholder, or a
// space and a no-break space.
bool LookAlike(std::string_view bytes, std::string_view otherBytes);

// The report text as shown, in UTF-8, except that each byte IsShownAlike
// holds for is written as "\x" and two lower-case hex digits, and a backslash
// as "\\": two texts that differ never look alike.
std::string DistinctDisplayTextUtf8(std::string_view bytes);

// The same, appended to out.
void AppendDistinctDisplayTextUtf8(std::string& out, std::string_view bytes);

// UTF-8 text in the report's code page, a character it lacks as "?", the way
// Windows hands file names to programs that use that code page. Text that is
// not valid UTF-8 (overlong forms and surrogates included) comes back
// unchanged.
std::string Utf8ToWindows1252(std::string_view utf8);

// Text from outside that should be UTF-8, such as a file name, as shown to a
// person, in UTF-8. It is decoded strictly: every byte that is not part of a
// well-formed sequence (a stray or cut-off byte, an overlong form, a
// surrogate, a code point above U+10FFFF) becomes ControlPlaceholder, and so
// does every control character (C0, DEL, C1). So no byte can pass for another
// character, and none reaches a terminal as a control code.
std::string Utf8TextAsShown(std::string_view utf8);

// A file name, or a message naming one, as shown to a person: UTF-8 without
// control characters. Names are UTF-8 inside the program on every platform
// (on Windows as the wide file functions give them), decoded strictly as
// Utf8TextAsShown does.
std::string NativeTextAsShown(std::string_view text);
