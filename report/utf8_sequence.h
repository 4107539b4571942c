#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// One well-formed UTF-8 sequence.
struct Utf8Sequence {
  char32_t CodePoint = 0;
  std::size_t Length = 0;
};

// The sequence that starts at text[at]; nothing when the bytes there start
// none: a stray continuation byte, a cut-off sequence, an overlong form (which
// would let "\xC1\x81" pass for "A"), a surrogate or a code point above
// U+10FFFF.
std::optional<Utf8Sequence> DecodeUtf8(std::string_view text, std::size_t at);
