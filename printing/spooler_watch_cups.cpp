#include <cups/cups.h>

#include <algorithm>
#include <string>
#include <string_view>

#include <QPrinter>

#include "printing/print_error.h"
#include "printing/spooler_watch.h"

namespace {

// The highest job number the queue has known, or -1 when the spooler cannot
// be asked.
int LastJobOf(const QString& queue) {
  cups_job_t* jobs = nullptr;
  const int count =
      cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
  if (count < 0)
    return -1;
  int last = 0;
  for (int i = 0; i < count; ++i)
    last = std::max(last, jobs[i].id);
  cupsFreeJobs(count, jobs);
  return last;
}

std::string SpoolerError() {
  return cupsLastErrorString() != nullptr ? cupsLastErrorString() : "unknown error";
}

}  // namespace

SpoolerWatch::SpoolerWatch(const QPrinter& printer) {
  if (printer.outputFormat() != QPrinter::NativeFormat)
    return;
  Queue = printer.printerName();
  cups_dest_t* destination =
      cupsGetNamedDest(CUPS_HTTP_DEFAULT, Queue.toUtf8().constData(), nullptr);
  if (destination == nullptr)
    throw PrintError("Printer selected is not valid");
  const char* accepting =
      cupsGetOption("printer-is-accepting-jobs", destination->num_options, destination->options);
  const bool rejects = accepting != nullptr && std::string_view(accepting) == "false";
  cupsFreeDests(1, destination);
  if (rejects)
    throw PrintError("The printer " + Queue.toStdString() + " is not accepting jobs");
  LastJobBefore = LastJobOf(Queue);
  if (LastJobBefore < 0)
    throw PrintError("The print spooler cannot be reached: " + SpoolerError());
}

void SpoolerWatch::ConfirmJobQueued() const {
  if (Queue.isEmpty())
    return;
  // The reason Qt's hand-over failed, if it did, before the next call replaces it.
  const std::string handOverError = SpoolerError();
  if (LastJobOf(Queue) > LastJobBefore)
    return;
  throw PrintError("The print job could not be sent to " + Queue.toStdString() + ": " +
                   handOverError);
}
