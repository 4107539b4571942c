#pragma once

#include "printing/page_choice.h"

class QPrinter;

// The pages chosen for the printer in its print dialog: the page range, the
// page order, and the copies when the printer does not make them itself
// (Qt's PDF output never does; a spooler always does).
PageChoice PageChoiceOf(const QPrinter& printer);
