#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Prints the lines as one report job on the program's Windows printer
// (TheWindowsPrinter), in device units on the printer's device context. While
// the spooler takes the pages it calls back keepResponsive, which handles the
// window messages waiting; the job always goes on. Throws PrintError when the
// printer cannot be used or the job fails.
void PrintOnWindowsPrinter(const std::vector<std::u32string>& lines, ABORTPROC keepResponsive);
