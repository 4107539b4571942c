#pragma once

#include <string>
#include <vector>

struct ProcessResult {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

// ProcessResult RunProcess(program, arguments, stdoutPath = {}): runs a
// program to its end with the given arguments and captures what it writes;
// stdout goes to stdoutPath instead when one is given. Standard input is empty.
#ifdef _WIN32
#include "tests/support/child_process_win.h"
#else
#include "tests/support/child_process_posix.h"
#endif
