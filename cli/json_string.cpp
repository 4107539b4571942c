#include "cli/json_string.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>

#include "report/display_text.h"

namespace {

// What a character is written as inside a JSON string: at most "\u00xx" or
// three bytes of UTF-8 for the characters of report bytes.
struct JsonForm {
  std::array<char, 6> Bytes{};
  std::uint8_t Length = 0;
  bool Unchanged = false;  // the form is the byte itself
};

// The escape of a character below U+0020, a quote or a backslash; nothing
// for any other.
std::string_view EscapeOf(char32_t c) {
  static constexpr std::array<std::string_view, 32> Controls = {
      "\\u0000", "\\u0001", "\\u0002", "\\u0003", "\\u0004", "\\u0005", "\\u0006", "\\u0007",
      "\\b",     "\\t",     "\\n",     "\\u000b", "\\f",     "\\r",     "\\u000e", "\\u000f",
      "\\u0010", "\\u0011", "\\u0012", "\\u0013", "\\u0014", "\\u0015", "\\u0016", "\\u0017",
      "\\u0018", "\\u0019", "\\u001a", "\\u001b", "\\u001c", "\\u001d", "\\u001e", "\\u001f"};
  if (c < Controls.size())
    return Controls[c];
  if (c == U'"')
    return "\\\"";
  if (c == U'\\')
    return "\\\\";
  return {};
}

// Each report byte's form, built once.
const std::array<JsonForm, 256>& ReportTextForms() {
  static const std::array<JsonForm, 256> forms = [] {
    std::array<JsonForm, 256> result;
    for (unsigned byte = 0; byte < 256; ++byte) {
      const char32_t c = Windows1252Character(static_cast<unsigned char>(byte));
      std::string form(EscapeOf(c));
      if (form.empty())
        form = Windows1252ToUtf8(std::string(1, static_cast<char>(byte)));
      JsonForm& entry = result[byte];
      entry.Length = static_cast<std::uint8_t>(form.copy(entry.Bytes.data(), entry.Bytes.size()));
      entry.Unchanged = form == std::string(1, static_cast<char>(byte));
    }
    return result;
  }();
  return forms;
}

// ASCII that a JSON string holds as it is.
constexpr bool IsPlainAscii(unsigned char byte) {
  return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
}

// The length of the well-formed UTF-8 sequence at text[at], which starts
// with a byte of 0x80 or above; or, negated, the length of the maximal part
// of an ill-formed one that stands for one U+FFFD (at least 1).
std::ptrdiff_t Utf8SequenceAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  // The range the second byte must lie in; the others are 0x80 to 0xBF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0)
      low = 0xA0;  // no overlong forms
    else if (lead == 0xED)
      high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0)
      low = 0x90;
    else if (lead == 0xF4)
      high = 0x8F;  // nothing above U+10FFFF
  } else {
    return -1;
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (at + k >= text.size())
      return -static_cast<std::ptrdiff_t>(k);
    const auto next = static_cast<unsigned char>(text[at + k]);
    if (next < low || next > high)
      return -static_cast<std::ptrdiff_t>(k);
    low = 0x80;
    high = 0xBF;
  }
  return static_cast<std::ptrdiff_t>(length);
}

template <class Integer>
void AppendDigits(std::string& out, Integer number) {
  std::array<char, 24> digits{};
  const std::to_chars_result end =
      std::to_chars(digits.data(), digits.data() + digits.size(), number);
  out.append(digits.data(), static_cast<std::size_t>(end.ptr - digits.data()));
}

}  // namespace

void AppendJsonReportText(std::string& out, std::string_view bytes) {
  const std::array<JsonForm, 256>& forms = ReportTextForms();
  out.push_back('"');
  const char* run = bytes.data();
  const char* const end = bytes.data() + bytes.size();
  for (const char* at = run; at != end; ++at) {
    const JsonForm& form = forms[static_cast<unsigned char>(*at)];
    if (form.Unchanged)
      continue;
    out.append(run, static_cast<std::size_t>(at - run)).append(form.Bytes.data(), form.Length);
    run = at + 1;
  }
  out.append(run, static_cast<std::size_t>(end - run)).push_back('"');
}

void AppendJsonUtf8Text(std::string& out, std::string_view text) {
  out.push_back('"');
  std::size_t run = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (IsPlainAscii(byte)) {
      ++at;
      continue;
    }
    if (byte < 0x80) {
      out.append(text.substr(run, at - run)).append(EscapeOf(byte));
      run = ++at;
      continue;
    }
    const std::ptrdiff_t sequence = Utf8SequenceAt(text, at);
    if (sequence > 0) {
      at += static_cast<std::size_t>(sequence);
      continue;
    }
    out.append(text.substr(run, at - run)).append("\xEF\xBF\xBD");
    at += static_cast<std::size_t>(-sequence);
    run = at;
  }
  out.append(text.substr(run)).push_back('"');
}

void AppendJsonInteger(std::string& out, std::int64_t number) {
  AppendDigits(out, number);
}

void AppendJsonUnsigned(std::string& out, std::uint64_t number) {
  AppendDigits(out, number);
}

void AppendJsonDecimal(std::string& out, std::int64_t number, int decimals) {
  // The digits of the magnitude, with zeros before them so that at least one
  // stands before the point.
  std::array<char, 48> digits{};
  const auto magnitude =
      number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
  const std::size_t width = static_cast<std::size_t>(decimals) + 1;
  std::size_t count = static_cast<std::size_t>(
      std::to_chars(digits.data(), digits.data() + digits.size(), magnitude).ptr - digits.data());
  if (count < width) {
    std::copy_backward(digits.begin(), digits.begin() + count, digits.begin() + width);
    std::fill(digits.begin(), digits.begin() + (width - count), '0');
    count = width;
  }
  const std::size_t point = count - static_cast<std::size_t>(decimals);
  // Trailing zeros after the point go, all but the first digit after it.
  std::size_t last = count;
  while (last > point + 1 && digits[last - 1] == '0')
    --last;
  if (number < 0)
    out.push_back('-');
  out.append(digits.data(), point).push_back('.');
  if (last == point)
    out.push_back('0');
  else
    out.append(digits.data() + point, last - point);
}
