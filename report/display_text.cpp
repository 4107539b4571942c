#include "report/display_text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <optional>

#include "report/utf8_sequence.h"

namespace {

// Windows-1252 bytes 0x80 to 0x9F; zero marks the bytes the code page leaves undefined.
constexpr std::array<char32_t, 32> HighControlRange = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

bool IsControlCharacter(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// The most bytes AppendUtf8 writes for the character of one report byte,
// which is never above U+FFFF.
constexpr std::size_t MaxUtf8Length = MaxDisplayUtf8Length;

// A form is copied as one word of four bytes: the longest form, and room
// that the next form's bytes then cover.
constexpr std::size_t Utf8FormRoom = 4;

// Each byte's UTF-8 form, built once, and whether the byte is that form
// itself, as printable ASCII is.
struct alignas(8) Utf8Form {
  std::array<char, Utf8FormRoom> Bytes{};
  std::uint8_t Length = 0;
  bool Unchanged = false;
};

const std::array<Utf8Form, 256>& Utf8Table() {
  static const std::array<Utf8Form, 256> table = [] {
    std::array<Utf8Form, 256> result;
    for (unsigned byte = 0; byte < 256; ++byte) {
      std::string form;
      AppendUtf8(form, DisplayCharacter(static_cast<unsigned char>(byte)));
      Utf8Form& entry = result[byte];
      entry.Length = static_cast<std::uint8_t>(form.copy(entry.Bytes.data(), entry.Bytes.size()));
      entry.Unchanged = form == std::string(1, static_cast<char>(byte));
    }
    return result;
  }();
  return table;
}

}  // namespace

char32_t Windows1252Character(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) {
    const char32_t c = HighControlRange[byte - 0x80u];
    return c != 0 ? c : byte;
  }
  return byte;  // ASCII and Latin-1 coincide with Unicode here
}

char32_t DisplayCharacter(unsigned char byte) {
  // Text layouts draw the soft hyphen (0xAD) only where they break a line,
  // and report lines are never broken: as itself it would take no column.
  const char32_t c = Windows1252Character(byte);
  return IsControlCharacter(c) || byte == 0xAD ? ControlPlaceholder : c;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const char byte : bytes)
    AppendUtf8(text, Windows1252Character(static_cast<unsigned char>(byte)));
  return text;
}

std::string Utf8ToWindows1252(std::string_view utf8) {
  // ASCII, what names mostly are, stands for itself: a run of it is copied whole.
  const auto nonAscii = std::find_if(utf8.begin(), utf8.end(),
                                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  std::string bytes(utf8.begin(), nonAscii);
  if (nonAscii == utf8.end())
    return bytes;
  bytes.reserve(utf8.size());
  for (auto i = static_cast<std::size_t>(nonAscii - utf8.begin()); i < utf8.size();) {
    const std::optional<Utf8Sequence> sequence = DecodeUtf8(utf8, i);
    if (!sequence)
      return std::string(utf8);
    i += sequence->Length;
    const char32_t c = sequence->CodePoint;
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      bytes.push_back(static_cast<char>(c));
      continue;
    }
    const auto* found = std::find(HighControlRange.begin(), HighControlRange.end(), c);
    bytes.push_back(found != HighControlRange.end() && c != 0
                        ? static_cast<char>(0x80 + (found - HighControlRange.begin()))
                        : '?');
  }
  return bytes;
}

std::string Utf8TextAsShown(std::string_view utf8) {
  // Printable ASCII, what names mostly are, is shown as itself: a run of it
  // is copied whole.
  const auto notPrintable = std::find_if(utf8.begin(), utf8.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F;
  });
  std::string text(utf8.begin(), notPrintable);
  if (notPrintable == utf8.end())
    return text;
  text.reserve(utf8.size());
  for (auto i = static_cast<std::size_t>(notPrintable - utf8.begin()); i < utf8.size();) {
    const std::optional<Utf8Sequence> sequence = DecodeUtf8(utf8, i);
    if (!sequence) {
      AppendUtf8(text, ControlPlaceholder);
      ++i;
      continue;
    }
    if (IsControlCharacter(sequence->CodePoint))
      AppendUtf8(text, ControlPlaceholder);
    else
      text.append(utf8.substr(i, sequence->Length));
    i += sequence->Length;
  }
  return text;
}

std::u32string DisplayText(std::string_view bytes) {
  std::u32string text;
  text.reserve(bytes.size());
  for (const char byte : bytes)
    text.push_back(DisplayCharacter(static_cast<unsigned char>(byte)));
  return text;
}

std::string DisplayTextUtf8(std::string_view bytes) {
  std::string text;
  AppendDisplayTextUtf8(text, bytes);
  return text;
}

void AppendDisplayTextUtf8(std::string& out, std::string_view bytes) {
  const std::array<Utf8Form, 256>& table = Utf8Table();
  const auto formOf = [&table](char byte) -> const Utf8Form& {
    return table[static_cast<unsigned char>(byte)];
  };
  // Report text is mostly printable ASCII, shown as itself: a run of it is
  // copied whole.
  std::size_t run = 0;
  while (run < bytes.size() && formOf(bytes[run]).Unchanged)
    ++run;
  out.append(bytes.substr(0, run));
  if (run == bytes.size())
    return;
  // The rest written into room for the longest forms, given back after.
  const std::size_t start = out.size();
  out.resize(start + MaxUtf8Length * (bytes.size() - run) + Utf8FormRoom - MaxUtf8Length);
  const char* end = WriteDisplayTextUtf8(out.data() + start, bytes.substr(run));
  out.resize(static_cast<std::size_t>(end - out.data()));
}

char* WriteDisplayTextUtf8(char* out, std::string_view bytes) {
  static_assert(Utf8FormRoom - MaxUtf8Length == 1, "the room is one byte past the longest form");
  const std::array<Utf8Form, 256>& table = Utf8Table();
  // Byte by byte, without a branch on the byte: each form is written whole
  // as one word, and the next form covers what it wrote past its length.
  for (const char byte : bytes) {
    const Utf8Form& form = table[static_cast<unsigned char>(byte)];
    std::memcpy(out, form.Bytes.data(), Utf8FormRoom);
    out += form.Length;
  }
  return out;
}

bool IsShownAlike(unsigned char byte) {
  return byte == 0xA0 || DisplayCharacter(byte) == ControlPlaceholder;
}

namespace {

bool ShowsAsBlank(unsigned char byte) {
  return byte == ' ' || byte == 0xA0;
}

std::string_view WithoutTrailingBlanks(std::string_view bytes) {
  while (!bytes.empty() && ShowsAsBlank(static_cast<unsigned char>(bytes.back())))
    bytes.remove_suffix(1);
  return bytes;
}

}  // namespace

bool LookAlike(std::string_view bytes, std::string_view otherBytes) {
  bytes = WithoutTrailingBlanks(bytes);
  otherBytes = WithoutTrailingBlanks(otherBytes);
  if (bytes.size() != otherBytes.size())
    return false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    const auto other = static_cast<unsigned char>(otherBytes[i]);
    const bool blank = ShowsAsBlank(byte);
    const bool otherBlank = ShowsAsBlank(other);
    const bool placeholder = DisplayCharacter(byte) == ControlPlaceholder;
    const bool otherPlaceholder = DisplayCharacter(other) == ControlPlaceholder;
    if (byte != other && !(blank && otherBlank) && !(placeholder && otherPlaceholder))
      return false;
  }
  return true;
}

std::string DistinctDisplayTextUtf8(std::string_view bytes) {
  std::string text;
  AppendDistinctDisplayTextUtf8(text, bytes);
  return text;
}

void AppendDistinctDisplayTextUtf8(std::string& out, std::string_view bytes) {
  static constexpr char HexDigits[] = "0123456789abcdef";
  const std::array<Utf8Form, 256>& table = Utf8Table();
  while (!bytes.empty()) {
    // Printable ASCII is copied a run at a time.
    std::size_t run = 0;
    while (run < bytes.size() && bytes[run] != '\\' &&
           table[static_cast<unsigned char>(bytes[run])].Unchanged)
      ++run;
    out.append(bytes.substr(0, run));
    if (run == bytes.size())
      return;
    const auto byte = static_cast<unsigned char>(bytes[run]);
    if (byte == '\\') {
      out.append("\\\\");
    } else if (IsShownAlike(byte)) {
      const char escape[] = {'\\', 'x', HexDigits[byte >> 4], HexDigits[byte & 0xF]};
      out.append(escape, sizeof escape);
    } else {
      out.append(table[byte].Bytes.data(), table[byte].Length);
    }
    bytes.remove_prefix(run + 1);
  }
}

std::string NativeTextAsShown(std::string_view text) {
  return Utf8TextAsShown(text);
}
