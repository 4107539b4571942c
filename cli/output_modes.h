#pragma once

#include "cli/command_line.h"

// The command's modes, each from its files to the exit status.

// The report of each file on standard output, in the format asked for.
int WriteReports(const CommandLine& command);

// The fields in which each further file differs from the first.
int WriteDifferences(const CommandLine& command);

// What makes each file's report untrustworthy.
int WriteCheck(const CommandLine& command);

// The printed pages of all the reports in one PDF file.
int WritePdf(const CommandLine& command);
