#pragma once

#include <string>
#include <vector>

// The arguments after the program's name, as the report core takes names:
// the bytes as given on POSIX, UTF-8 from the wide command line on Windows,
// so that a file of any name can be named.
std::vector<std::string> ProgramArguments(int argc, char** argv);
