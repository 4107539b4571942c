#pragma once

#include <string>
#include <string_view>

// The characters that end a directory part of a path on this platform.
#ifdef _WIN32
inline constexpr std::string_view PathSeparators = "\\:";
inline constexpr char DirectorySeparator = '\\';
#else
inline constexpr std::string_view PathSeparators = "/";
inline constexpr char DirectorySeparator = '/';
#endif

// The part of path after its last separator, or the whole path when it has none.
std::string FileNameOfPath(const std::string& path);

// The file name of path as line 1 of the report shows it: in the report's
// code page, converted from UTF-8, a character the code page lacks as "?".
std::string ReportFileName(const std::string& path);

// Everything up to and including the last separator of path, with a directory
// separator appended unless it already ends in one.
std::string DirectoryOfPath(const std::string& path);
