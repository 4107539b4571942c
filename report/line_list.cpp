#include "report/line_list.h"

#include <cstring>

#include "report/display_text.h"

namespace {

// Copies a text of at most a line's length with a few fixed-size moves, which
// may overlap: for such short texts quicker than a call of memcpy.
void CopyShort(char* to, const char* from, std::size_t size) {
  if (size >= 16) {
    for (std::size_t i = 0; i + 16 < size; i += 16)
      std::memcpy(to + i, from + i, 16);
    std::memcpy(to + size - 16, from + size - 16, 16);
  } else if (size >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + size - 8, from + size - 8, 8);
  } else if (size >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + size - 4, from + size - 4, 4);
  } else {
    for (std::size_t i = 0; i < size; ++i)
      to[i] = from[i];
  }
}

}  // namespace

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
  const bool labelShown = Coding == Encoding::Utf8 && fileText == FileText::LabelAndValue;
  const bool valueShown = Coding == Encoding::Utf8 && fileText != FileText::None;
  if (!labelShown && label.size() <= LabelWidth && value.size() <= ValueWidth) {
    // Most lines of a report: a line of spaces of fixed length with label and
    // value laid in; a value to be shown in UTF-8 replaces its end.
    constexpr std::size_t Length = LabelWidth + ValueWidth;
    const std::size_t start = Text.size();
    Text.append(Length + 1, ' ');
    char* line = Text.data() + start;
    CopyShort(line, label.data(), label.size());
    if (!valueShown) {
      CopyShort(line + Length - value.size(), value.data(), value.size());
      line[Length] = '\n';
      return;
    }
    Text.resize(start + Length - value.size());
    AppendDisplayTextUtf8(Text, value);
    Text.push_back('\n');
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
