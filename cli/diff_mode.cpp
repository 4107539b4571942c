#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "cli/field_diff.h"
#include "cli/input_file.h"
#include "cli/json_output.h"
#include "cli/output_modes.h"
#include "cli/program_output.h"
#include "report/display_text.h"

namespace {

// diff's exit statuses.
constexpr int Same = 0;
constexpr int Different = 1;
constexpr int Trouble = 2;

// The fields of the file with the materials, which a comparison always
// includes; nothing, with the reason on standard error, when it cannot be read.
std::optional<std::vector<ReportField>> FieldsOf(const std::string& path) {
  try {
    return ReportFields(ReadInputFile(path).Record, true);
  } catch (const std::exception& error) {
    PrintError(error.what());
    return std::nullopt;
  }
}

// The differences of one file, after what goes before them.
void AppendDifferences(std::string& out, const CommandLine& command, const std::string& path,
                       const std::vector<std::string>& lineStarts,
                       const std::vector<FieldDifference>& differences, bool first) {
  if (command.Format == OutputFormat::Json) {
    out.append(JsonArrayBefore(first));
    AppendDifferencesJson(out, command.Files.front(), path, differences);
    return;
  }
  // With several files each line says which one it is about.
  const std::string prefix =
      command.Files.size() > 2 ? NativeTextAsShown(path).append(": ") : std::string();
  AppendDifferenceLines(out, prefix, lineStarts, differences);
}

}  // namespace

int WriteDifferences(const CommandLine& command) {
  const std::optional<std::vector<ReportField>> reference = FieldsOf(command.Files.front());
  ChunkedOutput output;
  if (!reference) {
    // Nothing is compared with no reference; JSON still says so in JSON.
    if (command.Format == OutputFormat::Json)
      output.Pending.append(JsonArrayEnd(true));
    return output.Close(Trouble, Trouble);
  }
  const std::vector<std::string> lineStarts = DifferenceLineStarts(*reference);
  int status = Same;
  bool first = true;
  for (auto path = command.Files.begin() + 1; path != command.Files.end(); ++path) {
    const std::optional<std::vector<ReportField>> fields = FieldsOf(*path);
    if (!fields) {
      status = Trouble;
      continue;
    }
    const std::vector<FieldDifference> differences = DifferingFields(*reference, *fields);
    if (!differences.empty() && status == Same)
      status = Different;
    AppendDifferences(output.Pending, command, *path, lineStarts, differences, first);
    first = false;
    if (!output.WriteFullChunk())
      break;
  }
  if (command.Format == OutputFormat::Json)
    output.Pending.append(JsonArrayEnd(first));
  // A failed write is trouble, not a difference.
  return output.Close(status, Trouble);
}
