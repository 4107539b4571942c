#pragma once

#include <string>
#include <vector>

#include "printing/printer_object.h"

// Prints the lines as one report job on the printer object's printer queue,
// the pages chosen in its print dialog. Throws PrintError when there is no
// such printer, the job fails, or the spooler does not take the job.
void PrintOnQueue(PrinterObject printer, const std::vector<std::u32string>& lines);
