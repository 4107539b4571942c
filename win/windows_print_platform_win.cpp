/*
 * Forwards each printing step to a free function or the shared printer object; the owner window is
 * used only as the argument to the set-up dialog.
 */
#include "win/windows_print_platform_win.h"

#include "printing/gdi_print_job_win.h"
#include "printing/windows_printer_win.h"
#include "win/message_loop_win.h"
#include "win/print_form_win.h"

namespace {

// While the spooler takes the job, the windows are kept painted; the job
// always goes on.
BOOL CALLBACK KeepResponsive(HDC, int) {
  ::ProcessPendingMessages();
  return TRUE;
}

}  // namespace

bool WindowsPrintPlatform::ConfirmPrinter() {
  return TheWindowsPrinter().ChooseInSetupDialog(Owner);
}

// The leading :: picks the free function of the same name; without it this method would call
// itself without end.
void WindowsPrintPlatform::SetHourGlassCursor(bool on) {
  ::SetHourGlassCursor(on);
}

void WindowsPrintPlatform::ShowPrintingWindow() {
  ::ShowPrintingWindow();
}

void WindowsPrintPlatform::HidePrintingWindow() {
  ::HidePrintingWindow();
}

void WindowsPrintPlatform::ProcessPendingMessages() {
  ::ProcessPendingMessages();
}

void WindowsPrintPlatform::PrintJob(const std::vector<std::u32string>& lines) {
  PrintOnWindowsPrinter(lines, KeepResponsive);
}
