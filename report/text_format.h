#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Text is a run of 8-bit characters that carries its own length; zero bytes
// are ordinary characters and widths count bytes.

// The text followed by spaces up to width characters; never shortened.
std::string PadRight(std::uint8_t width, std::string text);

// Spaces up to width characters, followed by the text; never shortened.
std::string PadLeft(std::uint8_t width, std::string text);

// The text less every character of code 0 to 32 at its end and at its start.
std::string TrimControls(std::string text);

// The same part of a text, without a copy.
std::string_view TrimmedControlsView(std::string_view text);

// The decimal digits of n: no sign, no leading zeros, no grouping.
std::string NumberText(std::uint32_t n);

// The decimal text of n, with "-" before a negative value.
std::string IntegerText(std::int32_t n);

// x times 10^decimals, rounded half to even, as decimal text. decimals is 0 to 10.
std::string FormatScaled(int decimals, double x);

// x with at least one and at most decimals places ("." always, no grouping).
std::string FormatFixed(int decimals, double x);

// An integer count of tenths with exactly one decimal: 125 gives "12.5".
// The same text as FormatFixed(1, tenths / 10) for every 32-bit value.
std::string TenthsText(std::int32_t tenths);

// The longest texts of the two below: "-2147483648" and "-214748364.8".
inline constexpr std::size_t MaxNumberTextLength = 12;

// IntegerText and TenthsText written to out, which has room for
// MaxNumberTextLength characters; they return the end of what they wrote.
char* WriteIntegerText(char* out, std::int32_t n);
char* WriteTenthsText(char* out, std::int32_t tenths);
