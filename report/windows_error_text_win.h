#pragma once

#include <string>
#include <system_error>

// What a Windows error code means, as the user is told it: the sentence
// without its full stop, which the standard error box adds. Causes that the
// POSIX build meets as well are told in its words ("No space left on
// device"), the rest in the system's own (FormatMessageW).
std::string WindowsErrorText(unsigned long code);

// The category of std::error_code values that hold Windows error codes:
// told by WindowsErrorText, and equal to the std::errc of the same cause as
// std::system_category's are.
const std::error_category& WindowsErrorCategory();
