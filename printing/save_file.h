#pragma once

#include <string>
#include <string_view>
#include <system_error>

// Output files written whole or not at all. Names are the bytes as given,
// also where they are not valid in any encoding.

// How an output file is written.
enum class SaveMethod {
  // Into a temporary file beside it (beside the file a link leads to), which
  // replaces it by a rename once every byte is written, flushed and closed:
  // the name holds the old file or the new one, never part of one.
  Replace,
  // Straight into it: a pipe, a device, or a stream the program was given
  // (/dev/stdout), which a rename would not reach or would destroy.
  Straight,
};

// The method for the file the name leads to, or would create.
SaveMethod SaveMethodOf(const std::string& path);

// Writes bytes as the whole content of the file, by SaveMethodOf(path), with
// every write checked. On failure returns the reason, a file being replaced
// is untouched and no temporary file is left.
std::error_code SaveFile(const std::string& path, std::string_view bytes);
