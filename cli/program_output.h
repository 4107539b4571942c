#pragma once

#include <string>
#include <string_view>

#include "report/checked_output.h"

// The command's name, as its messages begin.
inline constexpr const char* ProgramName = "trelvane-report";

// A message on standard error, "trelvane-report: " before it; the bytes of
// file names in it are shown safely.
void PrintError(const std::string& message);

// Standard output with a large buffer, every write checked.
CheckedOutput OpenOutput();

// Standard output closed, with every write checked up to the close: status,
// or failureStatus with the reason on standard error when a byte of it was
// not written.
int CloseOutput(CheckedOutput& output, int status, int failureStatus = 1);

// The message alone on standard output: --help and --version.
int WriteMessage(std::string_view message);
