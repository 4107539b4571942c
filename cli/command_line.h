#pragma once

#include <optional>
#include <string>
#include <vector>

// What the command line of trelvane-report asks for.
struct CommandLine {
  bool ShowMaterials = false;
  bool Raw = false;
  bool Help = false;
  bool Version = false;
  // Write the report as PDF here instead of to standard output; the name's
  // bytes as given.
  std::optional<std::string> PdfPath;
  std::string PageSize = "A4";
  bool PageSizeGiven = false;
  std::vector<std::string> Files;
};

// Parses the arguments after the program name. Throws std::invalid_argument
// with a message for the user when they cannot be understood.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The text of --help.
const char* UsageText();
