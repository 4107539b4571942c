/*
 * Builds display text from window descriptions, with no state kept between calls.
 */
#include "desktop/window_description.h"

std::string AccessibleNameOf(const ControlDescription& control) {
  if (control.AccessibleName != nullptr)
    return control.AccessibleName;
  std::string name;
  // A null caption gives an empty name; "&Load" gives "Load".
  for (const char* c = control.Caption; c != nullptr && *c != '\0'; ++c) {
    if (*c != '&')
      name.push_back(*c);
  }
  return name;
}

std::string KeyStrokeText(KeyStroke key) {
  std::string text;
  if (key.Control)
    text += "Ctrl+";
  if (key.Shift)
    text += "Shift+";
  // A letter takes precedence over FunctionKey.
  if (key.Letter != '\0')
    text.push_back(key.Letter);
  else
    text += "F" + std::to_string(key.FunctionKey);
  return text;
}
