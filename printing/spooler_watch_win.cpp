#include "printing/spooler_watch.h"

#include <QPrinter>

// On Windows the spooler refuses a job when the document is started, which
// the print job already reports.
SpoolerWatch::SpoolerWatch(const QPrinter&) {}

void SpoolerWatch::ConfirmJobQueued() const {}
