#pragma once

#include <cstdint>
#include <string>

// Text is a run of 8-bit characters that carries its own length; zero bytes
// are ordinary characters and widths count bytes.

// The text followed by spaces up to width characters; never shortened.
std::string PadRight(std::uint8_t width, std::string text);

// Spaces up to width characters, followed by the text; never shortened.
std::string PadLeft(std::uint8_t width, std::string text);

// The text less every character of code 0 to 32 at its end and at its start.
std::string TrimControls(std::string text);

// The decimal digits of n: no sign, no leading zeros, no grouping.
std::string NumberText(std::uint32_t n);

// The decimal text of n, with "-" before a negative value.
std::string IntegerText(std::int32_t n);

// x times 10^decimals, rounded half to even, as decimal text. decimals is 0 to 10.
std::string FormatScaled(int decimals, double x);

// x with at least one and at most decimals places ("." always, no grouping).
std::string FormatFixed(int decimals, double x);

// An integer count of tenths with exactly one decimal: 125 gives "12.5".
std::string TenthsText(std::int32_t tenths);
