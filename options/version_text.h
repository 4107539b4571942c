#pragma once

#include <string>
#include <string_view>

// What a program of this project prints for --version, in the GNU style that
// help2man turns into a man page: the program's name and version, then the
// copyright, the licence and the warranty notice. Both programs print it,
// each with its own name.
std::string VersionText(std::string_view programName, std::string_view version);
