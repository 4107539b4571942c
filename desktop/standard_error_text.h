#pragma once

#include <string>

// A message as the standard error box shows it: a full stop is appended when
// its last character sorts after "." (a letter or a digit, not "!" or "'").
std::string StandardErrorText(std::string message);
