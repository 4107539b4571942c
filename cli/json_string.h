#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// JSON strings and numbers written straight into a text, in the bytes of a
// compact nlohmann-json dump (error handler "replace"): quotes, backslashes
// and control characters below U+0020 escaped (\b \t \n \f \r, the others as
// \u00xx), everything else as UTF-8. A run of characters that needs no escape
// is copied whole.

// Report text, bytes of the Windows-1252 code page, with its control
// characters kept: each byte as the character Windows1252Character gives.
void AppendJsonReportText(std::string& out, std::string_view bytes);

// Text that should be UTF-8; a byte that does not belong to a well-formed
// sequence becomes U+FFFD, one for each maximal part of an ill-formed one.
void AppendJsonUtf8Text(std::string& out, std::string_view text);

void AppendJsonInteger(std::string& out, std::int64_t number);
void AppendJsonUnsigned(std::string& out, std::uint64_t number);

// number / 10^decimals, as a JSON number with at least one digit after the
// point (12.0, -0.5), its digits exact: for the report's decimals, tenths
// of 32-bit numbers, the bytes nlohmann-json writes for the quotient as a
// double (the shortest that reads back as it). decimals is 0 to 18.
void AppendJsonDecimal(std::string& out, std::int64_t number, int decimals);
