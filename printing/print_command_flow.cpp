#include "printing/print_command_flow.h"

namespace {

bool JobRunning = false;

// What the command shows while the job runs, taken away on every way out of
// it: the progress window first, then the cursor.
class JobScope {
 public:
  explicit JobScope(PrintPlatform& platform) : Platform(platform) {
    JobRunning = true;
    Platform.SetHourGlassCursor(true);
    Platform.ShowPrintingWindow();
  }
  ~JobScope() {
    Platform.HidePrintingWindow();
    Platform.SetHourGlassCursor(false);
    JobRunning = false;
  }
  JobScope(const JobScope&) = delete;
  JobScope& operator=(const JobScope&) = delete;

 private:
  PrintPlatform& Platform;
};

}  // namespace

bool PrintJobRunning() {
  return JobRunning;
}

void RunPrintCommand(PrintPlatform& platform, const std::vector<std::u32string>& lines) {
  if (lines.empty() || JobRunning)
    return;
  if (!platform.ConfirmPrinter())
    return;
  platform.CheckJob();
  const JobScope scope(platform);
  // The progress window is painted before the job takes the thread.
  platform.ProcessPendingMessages();
  platform.PrintJob(lines);
}
