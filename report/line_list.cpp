/*
 * Composes value lines for the line lists: the base class builds one in a buffer and hands it to
 * Append, while the two derived lists write straight into their own storage. All take the padding
 * from ValueLineSpaces, so their columns agree.
 */
#include "report/line_list.h"

#include "report/display_text.h"

// Append copies the bytes, so the buffer can be reused by the next line and keeps its capacity.
void LineList::AppendValueLine(std::string_view label, std::string_view value, FileText) {
  // Every value line of every report is composed here: one buffer serves them all.
  thread_local std::string line;
  line.assign(label).append(ValueLineSpaces(label, value), ' ').append(value);
  Append(line);
}

void VectorLineList::AppendValueLine(std::string_view label, std::string_view value, FileText) {
  // Composed in its own string, made as long as it will be.
  const std::size_t spaces = ValueLineSpaces(label, value);
  std::string& line = Lines.emplace_back();
  line.reserve(label.size() + spaces + value.size());
  line.append(label).append(spaces, ' ').append(value);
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
  AppendText(label, Coding == Encoding::Utf8 && fileText == FileText::LabelAndValue);
  // Counted on the bytes before conversion, so both encodings get the same padding: a 5-byte label
  // and a 7-byte value get 35 + 23 = 58 spaces.
  Text.append(ValueLineSpaces(label, value), ' ');
  AppendText(value, Coding == Encoding::Utf8 && fileText != FileText::None);
  Text.push_back('\n');
}

void JoinedLineList::AppendText(std::string_view text, bool shown) {
  if (shown)
    AppendDisplayTextUtf8(Text, text);
  else
    Text.append(text);
}
