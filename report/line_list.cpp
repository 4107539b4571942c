#include "report/line_list.h"

#include <algorithm>

#include "report/display_text.h"

void LineList::AppendValueLine(std::string_view label, std::string_view value, FileText) {
  // Every value line of every report is composed here: one buffer serves them all.
  thread_local std::string line;
  line.assign(label).append(ValueLineSpaces(label, value), ' ').append(value);
  Append(line);
}

void JoinedLineList::Append(std::string_view line) {
  AppendText(line, Coding == Encoding::Utf8);
  Text.push_back('\n');
}

void JoinedLineList::AppendProgramLine(std::string_view line) {
  Text.append(line);
  Text.push_back('\n');
}

void JoinedLineList::AppendValueLine(std::string_view label, std::string_view value,
                                     FileText fileText) {
  const bool labelShown = Coding == Encoding::Utf8 && fileText == FileText::LabelAndValue;
  const bool valueShown = Coding == Encoding::Utf8 && fileText != FileText::None;
  if (!labelShown && !valueShown && label.size() <= LabelWidth && value.size() <= ValueWidth) {
    // Most lines of a report: a line of spaces of fixed length, with label
    // and value laid in.
    constexpr std::size_t Length = LabelWidth + ValueWidth;
    const std::size_t start = Text.size();
    Text.append(Length + 1, ' ');
    char* line = Text.data() + start;
    std::copy_n(label.data(), label.size(), line);
    std::copy_n(value.data(), value.size(), line + Length - value.size());
    line[Length] = '\n';
    return;
  }
  AppendText(label, labelShown);
  // As many spaces as the widest line has, cut back: a fill of a count only
  // known now costs more for so few.
  const std::size_t spacesStart = Text.size();
  Text.append(LabelWidth + ValueWidth, ' ');
  Text.resize(spacesStart + ValueLineSpaces(label, value));
  AppendText(value, valueShown);
  Text.push_back('\n');
}

void JoinedLineList::AppendText(std::string_view text, bool shown) {
  if (shown)
    AppendDisplayTextUtf8(Text, text);
  else
    Text.append(text);
}
