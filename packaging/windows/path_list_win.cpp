/*
 * Edits a semicolon-separated directory list as text, without touching the system. All three
 * public functions find an entry through LastEntryNaming, so they agree on what counts as the same
 * directory, and the text outside the affected entry is copied unchanged.
 */
#include "packaging/windows/path_list_win.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// A path as compared: no surrounding quotes, no final backslash unless it is
// a drive's root.
std::wstring_view ComparedPath(std::wstring_view path) {
  if (path.size() >= 2 && path.front() == L'"' && path.back() == L'"')
    path = path.substr(1, path.size() - 2);
  // "C:\" has three characters and keeps its backslash, without which it would mean the drive's
  // current directory. The quotes are already gone, so a quoted "C:\Tools\" is shortened too.
  if (path.size() > 3 && path.back() == L'\\')
    path.remove_suffix(1);
  return path;
}

bool SamePath(std::wstring_view entry, std::wstring_view directory) {
  entry = ComparedPath(entry);
  directory = ComparedPath(directory);
  // Empty entries, as between two semicolons, match nothing, not even an empty directory.
  return !entry.empty() &&
         ::CompareStringOrdinal(entry.data(), static_cast<int>(entry.size()), directory.data(),
                                static_cast<int>(directory.size()), TRUE) == CSTR_EQUAL;
}

// Where the last entry that names the directory begins and ends.
std::optional<std::pair<std::size_t, std::size_t>> LastEntryNaming(std::wstring_view list,
                                                                   std::wstring_view directory) {
  std::optional<std::pair<std::size_t, std::size_t>> found;
  std::size_t begin = 0;
  for (;;) {
    // Without a further separator find gives npos, which min turns into the list's end. A list
    // ending in ";" yields one last empty entry.
    const std::size_t end = std::min(list.find(L';', begin), list.size());
    // A later match replaces an earlier one, so the search runs to the end.
    if (SamePath(list.substr(begin, end - begin), directory))
      found = std::pair{begin, end};
    if (end == list.size())
      return found;
    begin = end + 1;
  }
}

}  // namespace

bool PathListNames(std::wstring_view list, std::wstring_view directory) {
  return LastEntryNaming(list, directory).has_value();
}

std::wstring PathListWith(std::wstring_view list, std::wstring_view directory) {
  std::wstring result(list);
  if (PathListNames(list, directory))
    return result;
  // An empty list gets no leading separator, and a final ";" is used as it stands: "A;" with B
  // becomes "A;B".
  if (!result.empty() && result.back() != L';')
    result += L';';
  result += directory;
  return result;
}

std::wstring PathListWithout(std::wstring_view list, std::wstring_view directory) {
  std::wstring result(list);
  const auto entry = LastEntryNaming(list, directory);
  if (!entry)
    return result;
  // Removing B from "A;B;C" has begin 2 and end 3, so two characters go from position 1, leaving
  // "A;C". A first entry takes the separator after it, if there is one.
  const auto [begin, end] = *entry;
  // The entry goes with one of the separators beside it.
  if (begin > 0)
    result.erase(begin - 1, end - begin + 1);
  else
    result.erase(begin, std::min(end + 1, result.size()) - begin);
  return result;
}
