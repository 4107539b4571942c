#include "command_line.h"

#include <stdexcept>

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine command;
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      command.Files.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--materials") {
      command.ShowMaterials = true;
    } else if (argument == "--raw") {
      command.Raw = true;
    } else if (argument == "--help" || argument == "-h") {
      command.Help = true;
    } else if (argument == "--version") {
      command.Version = true;
    } else {
      throw std::invalid_argument("unrecognized option '" + argument + "'");
    }
  }
  if (command.Files.empty() && !command.Help && !command.Version)
    throw std::invalid_argument("missing calibration file operand");
  return command;
}

const char* UsageText() {
  return "Usage: trelvane-report [OPTION]... FILE...\n"
         "Write the settings report of each spreader calibration FILE (.cal) to\n"
         "standard output, one report line per output line.\n"
         "\n"
         "      --materials  include the granular, prewet and anti-ice material sections\n"
         "      --raw        write the report's bytes exactly as composed (Windows-1252)\n"
         "                   instead of converting them to UTF-8\n"
         "  -h, --help       display this help and exit\n"
         "      --version    output version information and exit\n"
         "\n"
         "The reports of several files are separated by a line holding a form feed.\n"
         "Control characters in the report's texts are shown as \xE2\x96\xA1 unless --raw is "
         "given.\n"
         "\n"
         "Exit status is 0 when every report was written, 1 when a file was not found\n"
         "or could not be read, and 2 when the command line is wrong.\n";
}
