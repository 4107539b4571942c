/*
 * Builds the version text as one string: "tool" and "1.2" give the line "tool 1.2", followed by
 * the fixed notice, each line ended.
 */
#include "options/version_text.h"

std::string VersionText(std::string_view programName, std::string_view version) {
  std::string text;
  text.append(programName).append(" ").append(version).append("\n");
  text.append(
      "Copyright (C) 2026 The Trelvane developers\n"
      "License MIT: <https://opensource.org/license/mit>.\n"
      "This is free software: you are free to change and redistribute it.\n"
      "There is NO WARRANTY, to the extent permitted by law.\n");
  return text;
}
