#pragma once

#include <optional>
#include <string>
#include <vector>

// How the reports, or a comparison, are written to standard output.
enum class OutputFormat { Text, Json, Csv };

// What the command does with its files.
enum class Mode {
  Report,  // a report of each file on standard output
  Diff,    // the fields in which each further file differs from the first
  Check,   // what makes each file's report untrustworthy
  Pdf,     // the printed pages of all the reports in one PDF file
};

// What the command line of trelvane-report asks for.
struct CommandLine {
  Mode Action = Mode::Report;
  OutputFormat Format = OutputFormat::Text;
  bool ShowMaterials = false;
  bool Raw = false;
  bool Help = false;
  bool Version = false;
  // Mode::Pdf: the output file; the name's bytes as given.
  std::string PdfPath;
  std::string PageSize = "A4";
  std::vector<std::string> Files;
};

// Parses the arguments after the program name. Throws std::invalid_argument
// with a message for the user when they cannot be understood or ask for
// options that do not go together.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The text of --help.
const char* UsageText();
