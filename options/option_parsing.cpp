#include "options/option_parsing.h"

#include <getopt.h>

#include <algorithm>
#include <stdexcept>

namespace {

// getopt_long's result for the long option at index i is FirstLongKey + i:
// above every character, so that after an error optopt tells a long option
// from a short one.
constexpr int FirstLongKey = 256;

const OptionDefinition* WithLetter(std::span<const OptionDefinition> options, int letter) {
  const auto found =
      std::find_if(options.begin(), options.end(), [letter](const OptionDefinition& option) {
        return option.Letter != '\0' && option.Letter == letter;
      });
  return found == options.end() ? nullptr : &*found;
}

// The message for what getopt_long refused; argument is the one it last
// stepped past. getopt's own messages are off: glibc and mingw-w64 word them
// differently, and they would print the argument's bytes unfiltered.
std::string ErrorMessage(int result, std::span<const OptionDefinition> options,
                         std::string_view argument) {
  if (optopt >= FirstLongKey) {
    // A known long option with a value where it takes none, or without one
    // where it needs one. (glibc returns '?' for the first, mingw-w64 ':'.)
    const OptionDefinition& option = options[static_cast<std::size_t>(optopt - FirstLongKey)];
    return std::string("option '--") + option.Name +
           (option.TakesValue ? "' requires an argument" : "' doesn't allow an argument");
  }
  if (optopt != 0) {
    const std::string letter(1, static_cast<char>(optopt));
    if (result == ':' && WithLetter(options, optopt) != nullptr)
      return "option requires an argument -- '" + letter + "'";
    return "invalid option -- '" + letter + "'";
  }
  // A long name that names no option, or more than one.
  const std::string_view name = argument.substr(2, argument.find('=') - 2);
  std::string possibilities;
  int matches = 0;
  for (const OptionDefinition& option : options) {
    if (std::string_view(option.Name).starts_with(name)) {
      possibilities.append(" '--").append(option.Name).append("'");
      ++matches;
    }
  }
  if (matches > 1)
    return "option '" + std::string(argument) + "' is ambiguous; possibilities:" + possibilities;
  return "unrecognized option '" + std::string(argument) + "'";
}

}  // namespace

ParsedArguments ParseOptions(const std::vector<std::string>& arguments,
                             std::span<const OptionDefinition> options) {
  // A leading ':' has a missing value reported as ':' rather than '?'.
  std::string shortOptions = ":";
  std::vector<option> longOptions;
  for (std::size_t i = 0; i < options.size(); ++i) {
    const OptionDefinition& definition = options[i];
    longOptions.push_back({definition.Name, definition.TakesValue ? required_argument : no_argument,
                           nullptr, FirstLongKey + static_cast<int>(i)});
    if (definition.Letter != '\0')
      shortOptions.append(1, definition.Letter).append(definition.TakesValue ? ":" : "");
  }
  longOptions.push_back({nullptr, 0, nullptr, 0});

  // getopt_long reorders the array it is given: it gets copies, after a
  // program name of its own.
  std::vector<std::string> copies = {"program"};
  copies.insert(copies.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  argv.reserve(copies.size() + 1);
  for (std::string& copy : copies)
    argv.push_back(copy.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(copies.size());

  ParsedArguments parsed;
  // optind 0 starts getopt afresh, in glibc and in mingw-w64.
  optind = 0;
  opterr = 0;
  for (;;) {
    const int result =
        getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), nullptr);
    if (result == -1)
      break;
    if (result == '?' || result == ':')
      throw std::invalid_argument(
          ErrorMessage(result, options, argv[static_cast<std::size_t>(optind) - 1]));
    const OptionDefinition* matched =
        result >= FirstLongKey ? &options[static_cast<std::size_t>(result - FirstLongKey)]
                               : WithLetter(options, result);
    parsed.Options.push_back({matched->Name, optarg != nullptr ? optarg : ""});
  }
  parsed.Operands.assign(argv.begin() + optind, argv.begin() + argc);
  return parsed;
}
