#include "cli/command_line.h"

#include <stdexcept>

namespace {

// The value of an option given as "--name=value" or as "--name value".
bool TakeValue(const std::vector<std::string>& arguments, std::size_t& i, const std::string& name,
               std::string& value) {
  const std::string& argument = arguments[i];
  if (argument.rfind(name + "=", 0) == 0) {
    value = argument.substr(name.size() + 1);
    return true;
  }
  if (argument != name)
    return false;
  if (++i == arguments.size())
    throw std::invalid_argument("option '" + name + "' requires an argument");
  value = arguments[i];
  return true;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine command;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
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
    } else if (std::string value; TakeValue(arguments, i, "--pdf", value)) {
      command.PdfPath = value;
    } else if (TakeValue(arguments, i, "--page-size", command.PageSize)) {
      command.PageSizeGiven = true;
    } else {
      throw std::invalid_argument("unrecognized option '" + argument + "'");
    }
  }
  if (command.Help || command.Version)
    return command;
  if (command.Files.empty())
    throw std::invalid_argument("missing calibration file operand");
  if (command.PageSize != "A4" && command.PageSize != "Letter")
    throw std::invalid_argument("invalid page size '" + command.PageSize + "' (A4 or Letter)");
  if (!command.PdfPath) {
    if (command.PageSizeGiven)
      throw std::invalid_argument("--page-size needs --pdf");
    return command;
  }
  if (command.PdfPath->empty())
    throw std::invalid_argument("--pdf needs a file name");
  if (command.Files.size() != 1)
    throw std::invalid_argument("--pdf takes exactly one calibration file");
  return command;
}

const char* UsageText() {
  return "Usage: trelvane-report [OPTION]... FILE...\n"
         "  or:  trelvane-report --pdf OUT.pdf [OPTION]... FILE\n"
         "Write the settings report of each spreader calibration FILE (.cal) to\n"
         "standard output, one report line per output line, or print the report of\n"
         "one FILE into a PDF file, laid out as Trelvane prints it.\n"
         "\n"
         "      --materials        include the granular, prewet and anti-ice material\n"
         "                         sections\n"
         "      --raw              write the report's bytes exactly as composed\n"
         "                         (Windows-1252) instead of converting them to UTF-8\n"
         "      --pdf=OUT.pdf      write the printed pages into OUT.pdf; an existing\n"
         "                         file is replaced only when it is a PDF (or empty)\n"
         "      --page-size=SIZE   paper for --pdf: A4 (the default) or Letter\n"
         "  -h, --help             display this help and exit\n"
         "      --version          output version information and exit\n"
         "\n"
         "The reports of several files are separated by a line holding a form feed.\n"
         "Control characters in the report's texts are shown as \xE2\x96\xA1 unless --raw is "
         "given.\n"
         "\n"
         "Exit status is 0 when every report was written, 1 when a file was not found\n"
         "or could not be read or the output could not be written, and 2 when the\n"
         "command line is wrong.\n";
}
