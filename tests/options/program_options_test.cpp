// The desktop program's command line: what it asks for.

#include "options/program_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

TEST(ProgramOptions, SeparateTheProgramsOwnFromQtsOptions) {
  const struct {
    Strings Arguments;
    bool Help;
    bool Version;
    std::optional<std::string> File;
    Strings QtArguments;
  } cases[] = {
      {{}, false, false, std::nullopt, {}},
      {{"route 7.cal"}, false, false, "route 7.cal", {}},
      {{"--help"}, true, false, std::nullopt, {}},
      {{"--version", "a.cal"}, false, true, "a.cal", {}},
      // GNU's forms: a short option, a shortened long one, options after FILE.
      {{"-h"}, true, false, std::nullopt, {}},
      {{"a.cal", "--vers"}, false, true, "a.cal", {}},
      {{"--he", "-platform", "offscreen"}, true, false, std::nullopt, {"-platform", "offscreen"}},
      // Qt's options keep their values, with one dash or two, also "=" forms.
      {{"-platform", "offscreen", "a.cal", "--style", "Fusion"},
       false,
       false,
       "a.cal",
       {"-platform", "offscreen", "--style", "Fusion"}},
      {{"-style=Fusion", "-reverse", "--qwindowtitle", "a.cal"},
       false,
       false,
       std::nullopt,
       {"-style=Fusion", "-reverse", "--qwindowtitle", "a.cal"}},
      // After "--" every argument is the file, whatever it looks like.
      {{"--", "-platform"}, false, false, "-platform", {}},
      {{"-"}, false, false, "-", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Arguments));
    const ProgramOptions options = ParseProgramOptions(c.Arguments);
    EXPECT_EQ(options.Help, c.Help);
    EXPECT_EQ(options.Version, c.Version);
    EXPECT_EQ(options.File, c.File);
    EXPECT_EQ(options.QtArguments, c.QtArguments);
  }
}

TEST(ProgramOptions, RefuseWhatTheyCannotUnderstand) {
  const struct {
    Strings Arguments;
    std::string Message;
  } cases[] = {
      {{"--bogus"}, "unrecognized option '--bogus'"},
      {{"--help=all"}, "option '--help' doesn't allow an argument"},
      // Qt's options are spelled out; with one dash they are no long options.
      {{"--plat", "offscreen"}, "unrecognized option '--plat'"},
      {{"-platform=offscreen"}, "invalid option -- 'p'"},
      {{"a.cal", "b.cal"}, "extra operand 'b.cal': one FILE at most"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    try {
      ParseProgramOptions(c.Arguments);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(error.what(), c.Message);
    }
  }
}

}  // namespace
