/*
 * Decodes one sequence: the lead byte sets the length, each continuation byte adds six bits, and
 * the finished value is range-checked last.
 */
#include "report/utf8_sequence.h"

std::optional<Utf8Sequence> DecodeUtf8(std::string_view text, std::size_t at) {
  // Read before any length check, so at must be below text.size().
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80)
    return Utf8Sequence{lead, 1};
  std::size_t length = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() - at < length)
    return std::nullopt;
  // Keeps the lead's payload bits: for E2 82 AC the mask is 0x0F, and 2 grows to 0x82, then
  // 0x20AC.
  char32_t c = lead & (0x7Fu >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80)
      return std::nullopt;
    c = (c << 6) | (next & 0x3Fu);
  }
  if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
    return std::nullopt;
  return Utf8Sequence{c, length};
}
