// The conventions both programs' command lines follow, as GNU's getopt_long
// sets them, with the same words on every platform.

#include "options/option_parsing.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

constexpr OptionDefinition Options[] = {
    {.Name = "materials", .Letter = 'm'},
    {.Name = "raw", .Letter = 'r'},
    {.Name = "pdf", .Letter = 'p', .TakesValue = true},
    {.Name = "page-size", .TakesValue = true},
};

// The options as given, "name=value" for one with a value, then the operands.
Strings Read(const Strings& arguments) {
  const ParsedArguments parsed = ParseOptions(arguments, Options);
  Strings read;
  for (const GivenOption& option : parsed.Options)
    read.push_back(std::string(option.Name) + (option.Value.empty() ? "" : "=" + option.Value));
  read.push_back("|");
  read.insert(read.end(), parsed.Operands.begin(), parsed.Operands.end());
  return read;
}

TEST(ParseOptions, FollowGnusConventions) {
  const std::pair<Strings, Strings> cases[] = {
      {{}, {"|"}},
      // Options and operands in any order; each option by its long name.
      {{"a.cal", "--raw", "-m", "b.cal"}, {"raw", "materials", "|", "a.cal", "b.cal"}},
      // A long name shortened as long as it names one option.
      {{"--mat", "--ra"}, {"materials", "raw", "|"}},
      // A value after "=" or as the next argument; short options grouped.
      {{"--pdf=out.pdf", "--page-size", "Letter"}, {"pdf=out.pdf", "page-size=Letter", "|"}},
      {{"-mrp", "out.pdf"}, {"materials", "raw", "pdf=out.pdf", "|"}},
      {{"-pout.pdf"}, {"pdf=out.pdf", "|"}},
      // "--" ends the options; "-" alone is an operand.
      {{"--", "--raw", "-"}, {"|", "--raw", "-"}},
      {{"-"}, {"|", "-"}},
  };
  for (const auto& [arguments, read] : cases) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    EXPECT_EQ(Read(arguments), read);
  }
}

TEST(ParseOptions, RefuseWhatTheyCannotUnderstandInGetoptsWords) {
  const std::pair<Strings, std::string> cases[] = {
      {{"--bogus"}, "unrecognized option '--bogus'"},
      {{"--p=x"}, "option '--p=x' is ambiguous; possibilities: '--pdf' '--page-size'"},
      {{"--pdf"}, "option '--pdf' requires an argument"},
      {{"--raw=yes"}, "option '--raw' doesn't allow an argument"},
      {{"-x"}, "invalid option -- 'x'"},
      {{"-p"}, "option requires an argument -- 'p'"},
  };
  for (const auto& [arguments, message] : cases) {
    SCOPED_TRACE(message);
    try {
      ParseOptions(arguments, Options);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
}

}  // namespace
