#pragma once

#include <optional>
#include <string>
#include <vector>

// What the desktop program's command line asks for. The program's own
// options are read before Qt starts, so that --help and --version need no
// display; Qt's own options are handed on to Qt untouched.
struct ProgramOptions {
  bool Help = false;
  bool Version = false;
  // The calibration file to load once the splash is closed; the name's bytes
  // as given.
  std::optional<std::string> File;
  // Qt's options with their values, in the order given.
  std::vector<std::string> QtArguments;
};

// Parses the arguments after the program name. Throws std::invalid_argument
// with a message for the user when they cannot be understood.
ProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments);

// The text of --help.
const char* ProgramUsageText();
