#pragma once

#include <stdexcept>
#include <string>

// A failure of the printer or of the print job, with its message for the user.
class PrintError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
