#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// What both programs say about their command line, before their own work.

// A message on standard error, "<programName>: " before it. Messages quote
// arguments and file names as given: no byte of them may reach the terminal
// as a control code or pass for another character.
void PrintProgramError(std::string_view programName, const std::string& message);

// The message alone on standard output (--help, --version), every write
// checked up to the close: 0, or 1 with the reason on standard error.
int WriteProgramMessage(std::string_view programName, std::string_view message);

// --version's answer: the version text of the program and the project's
// version, as WriteProgramMessage writes it.
int WriteVersion(std::string_view programName);

// A usage error: the message, then where to find help. Status 2.
int UsageError(std::string_view programName, const std::string& message);

// Reads the command line's arguments into options with parse, which throws
// std::invalid_argument on a usage error, and answers what ends the program
// there: a usage error with where to find help (status 2), --help with
// usage() and --version with the program's version text. Nothing when the
// program goes on.
template <typename Options, typename Usage>
std::optional<int> ReadCommandLine(std::string_view programName,
                                   Options (*parse)(const std::vector<std::string>&),
                                   const std::vector<std::string>& arguments, Usage usage,
                                   Options& options) {
  try {
    options = parse(arguments);
  } catch (const std::invalid_argument& error) {
    return UsageError(programName, error.what());
  }
  if (options.Help)
    return WriteProgramMessage(programName, usage());
  if (options.Version)
    return WriteVersion(programName);
  return std::nullopt;
}
