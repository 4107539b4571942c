/*
 * Detects a lost job by comparing the queue's highest job number before and after printing. The
 * constructor looks the queue up, checks that it accepts jobs and records that number;
 * ConfirmJobQueued asks again and throws unless the number has grown. Both reach the spooler
 * through function pointers taken from libcups, which is loaded on first use. Output in a format
 * other than the native one leaves Queue empty, and neither step then asks the spooler.
 */
#include <cups/cups.h>
#include <dlfcn.h>

#include <algorithm>
#include <string>
#include <string_view>

#include <QPrinter>

#include "printing/print_error.h"
#include "printing/spooler_watch.h"

namespace {

// The spooler's library, loaded when a job goes to a queue rather than linked:
// linking would load it, and Kerberos, GnuTLS and Avahi behind it, at every
// start of the program.
struct CupsLibrary {
  decltype(&cupsGetNamedDest) GetNamedDest = nullptr;
  decltype(&cupsGetOption) GetOption = nullptr;
  decltype(&cupsFreeDests) FreeDests = nullptr;
  decltype(&cupsGetJobs2) GetJobs2 = nullptr;
  decltype(&cupsFreeJobs) FreeJobs = nullptr;
  decltype(&cupsLastErrorString) LastErrorString = nullptr;
};

template <typename Function>
bool Resolve(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

const CupsLibrary& Cups() {
  // A throw leaves the static uninitialised, so the next call tries to load again. After a success
  // the library stays loaded, as the pointers need it.
  static const CupsLibrary library = [] {
    CupsLibrary cups;
    void* handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr || !(Resolve(handle, "cupsGetNamedDest", cups.GetNamedDest) &&
                               Resolve(handle, "cupsGetOption", cups.GetOption) &&
                               Resolve(handle, "cupsFreeDests", cups.FreeDests) &&
                               Resolve(handle, "cupsGetJobs2", cups.GetJobs2) &&
                               Resolve(handle, "cupsFreeJobs", cups.FreeJobs) &&
                               Resolve(handle, "cupsLastErrorString", cups.LastErrorString)))
      throw PrintError("The print spooler cannot be reached: libcups.so.2 could not be loaded");
    return cups;
  }();
  return library;
}

// The highest job number the queue has known, or -1 when the spooler cannot
// be asked.
int LastJobOf(const QString& queue) {
  cups_job_t* jobs = nullptr;
  // Finished jobs are asked for too, since a short job may be done before it is looked for.
  const int count =
      Cups().GetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
  if (count < 0)
    return -1;
  // A queue without jobs gives 0, so a first job numbered 1 counts as new.
  int last = 0;
  for (int i = 0; i < count; ++i)
    last = std::max(last, jobs[i].id);
  Cups().FreeJobs(count, jobs);
  return last;
}

std::string SpoolerError() {
  const char* error = Cups().LastErrorString();
  return error != nullptr ? error : "unknown error";
}

}  // namespace

SpoolerWatch::SpoolerWatch(const QPrinter& printer) {
  if (printer.outputFormat() != QPrinter::NativeFormat)
    return;
  Queue = printer.printerName();
  cups_dest_t* destination =
      Cups().GetNamedDest(CUPS_HTTP_DEFAULT, Queue.toUtf8().constData(), nullptr);
  if (destination == nullptr)
    throw PrintError("Printer selected is not valid");
  const char* accepting =
      Cups().GetOption("printer-is-accepting-jobs", destination->num_options, destination->options);
  // Compared before FreeDests, as the text belongs to the destination's options. A missing option
  // counts as accepting.
  const bool rejects = accepting != nullptr && std::string_view(accepting) == "false";
  Cups().FreeDests(1, destination);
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
  // A spooler that cannot be asked gives -1, which is below the recorded number (at least 0 here),
  // so that case ends in the throw as well.
  if (LastJobOf(Queue) > LastJobBefore)
    return;
  throw PrintError("The print job could not be sent to " + Queue.toStdString() + ": " +
                   handOverError);
}
