#include "desktop/standard_error_text.h"

std::string StandardErrorText(std::string message) {
  // Every byte of a UTF-8 character beyond ASCII sorts after ".".
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
    message.push_back('.');
  return message;
}
