#pragma once

#include <cstdint>
#include <string>

// What a file size other than the record's 2048 bytes does to the report:
// "size is 1344 bytes, not 2048: the missing 704 read as zero", or for a
// longer file "... the last 52 are not read". Nothing is appended for a file
// of the record's size; true when something was.
bool AppendSizeFinding(std::string& out, std::uint64_t size);
