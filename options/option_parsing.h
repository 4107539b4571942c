#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// An option a program takes.
struct OptionDefinition {
  // The long name, without the dashes.
  const char* Name = nullptr;
  // The short name, or '\0' for none.
  char Letter = '\0';
  bool TakesValue = false;
};

// An option as given, by its long name whichever form it was given in.
struct GivenOption {
  std::string_view Name;
  // The value, when the option takes one.
  std::string Value;
};

struct ParsedArguments {
  // In the order given.
  std::vector<GivenOption> Options;
  // The arguments that are not options, in the order given.
  std::vector<std::string> Operands;
};

// Parses the arguments after the program name with getopt_long, so that the
// programs follow GNU's conventions: options and operands in any order, "--"
// ending the options, a value as "--name=value" or "--name value", a long
// name abbreviated as long as it still names one option, short options
// grouped. Throws std::invalid_argument with GNU getopt's message when the
// arguments cannot be understood: the same words on every platform.
ParsedArguments ParseOptions(const std::vector<std::string>& arguments,
                             std::span<const OptionDefinition> options);
