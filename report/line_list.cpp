#include "report/line_list.h"

#include "report/display_text.h"

void LineList::AppendValueLine(std::string_view label, std::string_view value, TextSource) {
  // Every value line of every report is composed here: one buffer serves them all.
  thread_local std::string line;
  line.assign(label).append(ValueLineSpaces(label, value), ' ').append(value);
  Append(line);
}

void JoinedLineList::Append(std::string_view line) {
  if (Coding == Encoding::Utf8)
    AppendDisplayTextUtf8(Text, line);
  else
    Text.append(line);
  Text.push_back('\n');
}

void JoinedLineList::AppendValueLine(std::string_view label, std::string_view value,
                                     TextSource source) {
  const std::size_t spaces = ValueLineSpaces(label, value);
  if (Coding == Encoding::Utf8 && source == TextSource::File) {
    AppendDisplayTextUtf8(Text, label);
    Text.append(spaces, ' ');
    AppendDisplayTextUtf8(Text, value);
    Text.push_back('\n');
    return;
  }
  // Most lines of a report: a line of spaces with label and value laid in.
  const std::size_t length = label.size() + spaces + value.size();
  const std::size_t start = Text.size();
  Text.append(length + 1, ' ');
  char* line = Text.data() + start;
  label.copy(line, label.size());
  value.copy(line + length - value.size(), value.size());
  line[length] = '\n';
}
