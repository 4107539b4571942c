/*
 * Sorts a command line into Qt's arguments and the program's own in one pass, then hands the
 * second group to ParseOptions and turns its result into flags and at most one file name. Qt's
 * names are matched exactly, so only the program's own options can be abbreviated or grouped. An
 * argument that matches no Qt name stays with the program's own, where ParseOptions accepts it or
 * throws.
 */
#include "options/program_options.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "options/option_parsing.h"

namespace {

// Neither option takes a value, so lifting Qt's arguments out from between them cannot part an
// option from its value. The names are compared again in ParseProgramOptions and described in
// ProgramUsageText; the three must agree.
constexpr OptionDefinition Options[] = {
    {.Name = "help", .Letter = 'h'},
    {.Name = "version"},
};

// Qt's own options, as QApplication, QGuiApplication and the X11 platform
// read them: with one leading dash or two, some followed by a value.
constexpr std::array<std::string_view, 6> QtFlags = {"reverse", "widgetcount", "testability",
                                                     "nograb",  "dograb",      "sync"};
// "style" and "stylesheet" stand here and in QtAssignedOptions because both forms are taken:
// "-style fusion" is two arguments, "-style=fusion" is one.
constexpr std::array<std::string_view, 16> QtValueOptions = {
    "platform",    "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "style",  "stylesheet",
    "display",     "geometry",           "title",         "icon",   "name",
    "visual"};
// Qt's options that take their value after "=".
constexpr std::array<std::string_view, 3> QtAssignedOptions = {
    "style=", "stylesheet=", "qmljsdebugger="};

template <std::size_t N>
bool IsOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

template <std::size_t N>
bool StartsWithOneOf(std::string_view name, const std::array<std::string_view, N>& prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [name](std::string_view prefix) { return name.starts_with(prefix); });
}

}  // namespace

ProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments) {
  ProgramOptions options;
  // Qt's options are taken out first, spelled as Qt takes them: with one
  // dash or two, never abbreviated. The rest is the program's own.
  std::vector<std::string> ownArguments;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--") {
      // The "--" is copied along with the rest, so that ParseOptions also stops reading options
      // there. After it even "-style" is an operand and not Qt's.
      ownArguments.insert(ownArguments.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i),
                          arguments.end());
      break;
    }
    // Operands, the empty string and a lone "-" cannot be Qt options.
    if (argument.size() < 2 || argument[0] != '-') {
      ownArguments.push_back(argument);
      continue;
    }
    // Both "-style" and "--style" give "style". Only the lookup uses the stripped name; Qt
    // receives the argument with its dashes.
    const std::string_view name =
        std::string_view(argument).substr(argument.starts_with("--") ? 2 : 1);
    // The prefixes end in "=", so "-style=fusion" is complete here, while a bare "-style" falls
    // through to the branch that takes the next argument too.
    if (IsOneOf(name, QtFlags) || StartsWithOneOf(name, QtAssignedOptions)) {
      options.QtArguments.push_back(argument);
    } else if (IsOneOf(name, QtValueOptions)) {
      options.QtArguments.push_back(argument);
      // The next argument is the value whatever it looks like: in "-title -- a.cal" the "--" is
      // the title and does not end the options. Advancing i keeps the value from being examined as
      // an argument of its own. An option given last goes to Qt without a value.
      if (i + 1 < arguments.size())
        options.QtArguments.push_back(arguments[++i]);
    } else {
      ownArguments.push_back(argument);
    }
  }

  const ParsedArguments parsed = ParseOptions(ownArguments, Options);
  // Options arrive under their long names, so "-h" and an abbreviation such as "--he" both compare
  // equal to "help" here.
  for (const GivenOption& option : parsed.Options) {
    if (option.Name == "help")
      options.Help = true;
    else if (option.Name == "version")
      options.Version = true;
  }
  // This holds even beside --help: two operands throw before the flags are returned, so the caller
  // sees a usage error.
  if (parsed.Operands.size() > 1)
    throw std::invalid_argument("extra operand '" + parsed.Operands[1] + "': one FILE at most");
  if (!parsed.Operands.empty())
    options.File = parsed.Operands.front();
  return options;
}

// The text is a string literal, so the pointer stays valid for the whole run and is not to be
// freed.
const char* ProgramUsageText() {
  return "Usage: trelvane [OPTION]... [FILE]\n"
         "Show a spreader controller's calibration file (.cal) as a report, and\n"
         "print it. With FILE, that file is loaded once the greeting window is\n"
         "closed, as if it had been chosen with Load.\n"
         "\n"
         "  -h, --help     display this help and exit\n"
         "      --version  output version information and exit\n"
         "\n"
         "The Qt toolkit's own options (-platform, -style, -display and the\n"
         "others of Qt) are taken as well. \"--\" ends the options: what follows\n"
         "is the FILE, also when it begins with \"-\".\n"
         "\n"
         "In the window, the report view's context menu holds, besides Copy and\n"
         "Select All:\n"
         "  Compare with...  (Ctrl+K)        the report's fields beside another file's\n"
         "  Save as PDF...   (Ctrl+Shift+S)  the printed pages as a PDF file\n"
         "  Reload           (F5)            the file anew, with Show Materials as it is\n"
         "A calibration file dropped on the window is loaded.\n";
}
