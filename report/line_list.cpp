#include "report/line_list.h"

#include "report/display_text.h"

std::size_t ValueLineSpaces(std::string_view label, std::string_view value) {
  const std::size_t labelSpaces = label.size() < LabelWidth ? LabelWidth - label.size() : 0;
  const std::size_t valueSpaces = value.size() < ValueWidth ? ValueWidth - value.size() : 0;
  return labelSpaces + valueSpaces;
}

void LineList::AppendValueLine(std::string_view label, std::string_view value, TextSource) {
  // Every value line of every report is composed here: one buffer serves them all.
  thread_local std::string line;
  line.assign(label).append(ValueLineSpaces(label, value), ' ').append(value);
  Append(line);
}

void JoinedLineList::Append(std::string_view line) {
  AppendText(line, TextSource::File);
  Text.push_back('\n');
}

void JoinedLineList::AppendValueLine(std::string_view label, std::string_view value,
                                     TextSource source) {
  AppendText(label, source);
  Text.append(ValueLineSpaces(label, value), ' ');
  AppendText(value, source);
  Text.push_back('\n');
}

void JoinedLineList::AppendText(std::string_view text, TextSource source) {
  if (Coding == Encoding::Utf8 && source == TextSource::File)
    AppendDisplayTextUtf8(Text, text);
  else
    Text.append(text);
}
