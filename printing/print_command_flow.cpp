#include "printing/print_command_flow.h"

namespace {

// What the command shows while the job runs, taken away on every way out of
// it: the progress window first, then the cursor.
class JobScope {
 public:
  JobScope(PrintPlatform& platform, bool& running) : Platform(platform), Running(running) {
    Running = true;
    Platform.SetHourGlassCursor(true);
    Platform.ShowPrintingWindow();
  }
  ~JobScope() {
    Platform.HidePrintingWindow();
    Platform.SetHourGlassCursor(false);
    Running = false;
  }
  JobScope(const JobScope&) = delete;
  JobScope& operator=(const JobScope&) = delete;

 private:
  PrintPlatform& Platform;
  bool& Running;
};

}  // namespace

void PrintCommandFlow::Run(PrintPlatform& platform, const std::vector<std::u32string>& lines) {
  if (lines.empty() || Running)
    return;
  if (!platform.ConfirmPrinter())
    return;
  platform.CheckJob();
  const JobScope scope(platform, Running);
  // The progress window is painted before the job takes the thread.
  platform.ProcessPendingMessages();
  platform.PrintJob(lines);
}
