#include "report/line_list.h"

#include "report/display_text.h"

void JoinedLineList::Append(std::string_view line) {
  if (Coding == Encoding::Utf8)
    AppendDisplayTextUtf8(Text, line);
  else
    Text.append(line);
  Text.push_back('\n');
}
