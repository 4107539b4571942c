/*
 * Accepts a drop of exactly one local file and turns any other into a message.
 */
#include "desktop/dropped_files.h"

std::variant<std::string, DropRefusal> DroppedFile(const std::vector<DroppedItem>& items) {
  // An empty drop is refused here too, so front() below has an item.
  if (items.size() != 1)
    return DropRefusal{OneFileAtATimeText(items.size(), "dropped")};
  const DroppedItem& item = items.front();
  if (!item.IsLocalFile)
    return DropRefusal{"Only a file on this computer can be opened, not " + item.Text};
  return item.Path;
}

std::string OneFileAtATimeText(std::size_t count, std::string_view howTheyCame) {
  return "Only one calibration file can be opened at a time; " + std::to_string(count) + " were " +
         std::string(howTheyCame);
}
