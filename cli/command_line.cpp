/*
 * Turns the argument list into a CommandLine, or throws std::invalid_argument with a message for
 * the user. ParseOptions splits the arguments by the Options table; ParseCommandLine then copies
 * each option into the command or into a GivenOptions, which keeps what the command alone cannot
 * tell, such as whether a default was typed out. Once all options are read, ChosenMode settles the
 * mode and CheckCombination, which relies on that mode, refuses options that do not fit it. The
 * usage text stands at the end and has to be kept in step with the table and the checks by hand.
 */
#include "cli/command_line.h"

#include <stdexcept>
#include <utility>

#include "options/option_parsing.h"

namespace {

// Each name here needs a branch with the same spelling in ParseCommandLine; without one the option
// would pass through its loop with no effect.
constexpr OptionDefinition Options[] = {
    {.Name = "materials"},
    {.Name = "format", .TakesValue = true},
    {.Name = "raw"},
    {.Name = "diff"},
    {.Name = "check"},
    {.Name = "pdf", .TakesValue = true},
    {.Name = "page-size", .TakesValue = true},
    {.Name = "help", .Letter = 'h'},
    {.Name = "version"},
};

// The match is exact and case-sensitive: "JSON" or an empty name throws.
OutputFormat FormatNamed(const std::string& name) {
  if (name == "text")
    return OutputFormat::Text;
  if (name == "json")
    return OutputFormat::Json;
  if (name == "csv")
    return OutputFormat::Csv;
  throw std::invalid_argument("invalid format '" + name + "' (text, json or csv)");
}

// The options as given, before they are checked against each other.
struct GivenOptions {
  bool Diff = false;
  bool Check = false;
  // Optional, so that an empty name given with --pdf still selects the PDF mode and can be refused
  // with its own message.
  std::optional<std::string> PdfPath;
  // PageSize starts as "A4", so its value cannot show whether the option was given.
  bool PageSizeGiven = false;
  bool FormatGiven = false;
};

// The mode the options ask for; more than one is a slip the user should hear of.
Mode ChosenMode(const GivenOptions& given) {
  // Filled in the fixed order diff, check, pdf, whatever the order typed: --pdf=a.pdf --check
  // reports "--check cannot be combined with --pdf". With all three, the message names the first
  // two.
  std::vector<std::pair<Mode, const char*>> modes;
  if (given.Diff)
    modes.emplace_back(Mode::Diff, "--diff");
  if (given.Check)
    modes.emplace_back(Mode::Check, "--check");
  if (given.PdfPath)
    modes.emplace_back(Mode::Pdf, "--pdf");
  if (modes.size() > 1)
    throw std::invalid_argument(std::string(modes[0].second) + " cannot be combined with " +
                                modes[1].second);
  return modes.empty() ? Mode::Report : modes.front().first;
}

// Options that would be silently ignored in the chosen mode are refused.
void CheckCombination(const CommandLine& command, const GivenOptions& given) {
  // The test is on the format's value, so --raw --format=text passes.
  if (command.Raw && (command.Action != Mode::Report || command.Format != OutputFormat::Text))
    throw std::invalid_argument("--raw applies to the text report only");
  // Here the option itself counts: even --format=text, which equals the default, is refused with
  // --pdf.
  if (given.FormatGiven && command.Action == Mode::Pdf)
    throw std::invalid_argument("--format does not apply to --pdf");
  if (command.Action == Mode::Check && command.Format != OutputFormat::Text)
    throw std::invalid_argument("--check writes text only");
  if (command.Action == Mode::Diff && command.Format == OutputFormat::Csv)
    throw std::invalid_argument("--diff writes text or json");
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine command;
  GivenOptions given;
  ParsedArguments parsed = ParseOptions(arguments, Options);
  // A repeated option with a value overwrites the earlier one, so the last one in parsed.Options
  // holds.
  for (const GivenOption& option : parsed.Options) {
    if (option.Name == "materials") {
      command.ShowMaterials = true;
    } else if (option.Name == "raw") {
      command.Raw = true;
    } else if (option.Name == "diff") {
      given.Diff = true;
    } else if (option.Name == "check") {
      given.Check = true;
    } else if (option.Name == "help") {
      command.Help = true;
    } else if (option.Name == "version") {
      command.Version = true;
    } else if (option.Name == "format") {
      // Throws at once for an unknown name, thus even when --help is also given.
      command.Format = FormatNamed(option.Value);
      given.FormatGiven = true;
    } else if (option.Name == "pdf") {
      given.PdfPath = option.Value;
    } else if (option.Name == "page-size") {
      command.PageSize = option.Value;
      given.PageSizeGiven = true;
    }
  }
  command.Files = std::move(parsed.Operands);
  // Help and version win over the checks below: the command then returns with Action still
  // Mode::Report and possibly no Files, so a caller must look at these two flags first.
  if (command.Help || command.Version)
    return command;
  // Has to come before the checks that read command.Action, which until now holds its default.
  command.Action = ChosenMode(given);
  if (command.Files.empty())
    throw std::invalid_argument("missing calibration file operand");
  // The default passes this test too, so it can run in every mode. A bad size is reported before a
  // missing --pdf: --page-size=A5 alone gives the message about the size.
  if (command.PageSize != "A4" && command.PageSize != "Letter")
    throw std::invalid_argument("invalid page size '" + command.PageSize + "' (A4 or Letter)");
  if (given.PageSizeGiven && command.Action != Mode::Pdf)
    throw std::invalid_argument("--page-size needs --pdf");
  if (given.PdfPath) {
    // An empty name is a slip, not a wish for text on standard output.
    if (given.PdfPath->empty())
      throw std::invalid_argument("--pdf needs a file name");
    command.PdfPath = *given.PdfPath;
  }
  CheckCombination(command, given);
  // No files at all was refused above, so this catches exactly one. WriteDifferences takes the
  // first file as the reference and compares the rest with it.
  if (command.Action == Mode::Diff && command.Files.size() < 2)
    throw std::invalid_argument("--diff needs a reference file and at least one file to compare");
  return command;
}

// Returns a string literal, which the caller must not free. In the text, the comma after \xA1 also
// ends that escape: a hex digit directly behind it would be read as part of it.
const char* UsageText() {
  return "Usage: trelvane-report [OPTION]... FILE...\n"
         "  or:  trelvane-report --diff [--format=FORMAT] REFERENCE FILE...\n"
         "  or:  trelvane-report --check FILE...\n"
         "  or:  trelvane-report --pdf=OUT.pdf [--materials] [--page-size=SIZE] FILE...\n"
         "Write the settings report of each spreader calibration FILE (.cal) to\n"
         "standard output, compare calibration files field by field, check them for\n"
         "what would make their reports untrustworthy, or print their reports into one\n"
         "PDF file, laid out as Trelvane prints them.\n"
         "\n"
         "      --materials        include the granular, prewet and anti-ice material\n"
         "                         sections\n"
         "      --format=FORMAT    text (the default): the report, one report line per\n"
         "                         output line, reports separated by a line holding a\n"
         "                         form feed; json: an array with an object per file\n"
         "                         that lists its fields; csv: a header row, then a row\n"
         "                         of value texts per file\n"
         "      --raw              write the text report's bytes exactly as composed\n"
         "                         (Windows-1252) instead of converting them to UTF-8\n"
         "      --diff             print each field whose value text in a FILE differs\n"
         "                         from REFERENCE, one line each, as\n"
         "                         'Section / Label: old -> new', led by the FILE's name\n"
         "                         when there are several; materials are always\n"
         "                         compared; --format=json gives the same as data\n"
         "      --check            warn about what makes a report untrustworthy: a size\n"
         "                         other than 2048 bytes, a table value without an\n"
         "                         entry, control bytes in a text; one line each\n"
         "      --pdf=OUT.pdf      write the printed pages of the reports into OUT.pdf,\n"
         "                         each report from a new page; an existing file is\n"
         "                         replaced only when it is a PDF (or empty); - is\n"
         "                         standard output, and a FIFO is written into\n"
         "      --page-size=SIZE   paper for --pdf: A4 (the default) or Letter\n"
         "  -h, --help             display this help and exit\n"
         "      --version          output version information and exit\n"
         "\n"
         "Control characters in the report's texts are shown as \xE2\x96\xA1, except with --raw\n"
         "and in JSON, which keeps them, escaped. --diff writes them as \\xNN, and a\n"
         "backslash as \\\\, so that no two differing texts look alike.\n"
         "\n"
         "Exit status:\n"
         "  0  all went well; --diff: nothing differs; --check: nothing found\n"
         "  1  a file was not found or could not be read, or the output could not be\n"
         "     written; --diff: something differs; --check: something found\n"
         "  2  the command line is wrong; --diff and --check: also a file not found\n"
         "     or not read, or the output not written\n"
         "\n"
         "Examples:\n"
         "  trelvane-report --materials route-7.cal          the report, with materials\n"
         "  trelvane-report --format=csv *.cal > fleet.csv   a row of settings per truck\n"
         "  trelvane-report --diff reference.cal trucks/*    what differs from reference\n"
         "  trelvane-report --check trucks/*                 the files to look at first\n"
         "  trelvane-report --pdf=fleet.pdf trucks/*         all the reports in one PDF\n";
}
