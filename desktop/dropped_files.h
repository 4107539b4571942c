#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One item of a drop on the main window.
struct DroppedItem {
  bool IsLocalFile = true;
  std::string Path;  // a local file's path, the name's bytes
  std::string Text;  // the item as the user knows it, UTF-8, for messages
};

// The one local file a drop carries, as a path, or the message (UTF-8) that
// refuses the drop.
struct DropRefusal {
  std::string Message;
};
std::variant<std::string, DropRefusal> DroppedFile(const std::vector<DroppedItem>& items);

// The message that refuses count files where one is opened at a time, in
// the same words wherever they came from: howTheyCame is "dropped" or
// "given" (on the command line).
std::string OneFileAtATimeText(std::size_t count, std::string_view howTheyCame);
