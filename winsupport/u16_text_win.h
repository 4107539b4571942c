/*
 * Converts between UTF-32 and UTF-16, splitting characters above 0xFFFF into surrogate pairs and
 * joining them again; a lone surrogate passes through unchanged.
 */
#pragma once

#include <string>
#include <string_view>

// Between the report's text as shown, one char32_t per character, and the
// UTF-16 that the Windows calls take.
inline std::wstring ToWide(std::u32string_view text) {
  std::wstring wide;
  wide.reserve(text.size());
  for (const char32_t c : text) {
    if (c < 0x10000) {
      wide.push_back(static_cast<wchar_t>(c));
    } else {
      // For 0x1F600, v is 0xF600: its upper bits, 0x3D, give 0xD83D and its lower ten, 0x200, give
      // 0xDE00.
      const char32_t v = c - 0x10000;
      wide.push_back(static_cast<wchar_t>(0xD800 + (v >> 10)));
      wide.push_back(static_cast<wchar_t>(0xDC00 + (v & 0x3FF)));
    }
  }
  return wide;
}

inline std::u32string ToU32(std::wstring_view wide) {
  std::u32string text;
  text.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const char32_t c = static_cast<char16_t>(wide[i]);
    const bool pair = c >= 0xD800 && c < 0xDC00 && i + 1 < wide.size() &&
                      static_cast<char16_t>(wide[i + 1]) >= 0xDC00 &&
                      static_cast<char16_t>(wide[i + 1]) < 0xE000;
    if (pair) {
      // The ++i consumes the low half, so the loop does not add it again.
      text.push_back(0x10000 + ((c - 0xD800) << 10) + (static_cast<char16_t>(wide[++i]) - 0xDC00));
    } else {
      text.push_back(c);
    }
  }
  return text;
}
