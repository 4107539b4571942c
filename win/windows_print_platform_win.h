#pragma once

#include <windows.h>

#include "printing/print_command_flow.h"

// The Print command on Windows: the printer set-up dialog, the hour-glass,
// the progress window, and the job through GDI on the printer chosen.
class WindowsPrintPlatform final : public PrintPlatform {
 public:
  explicit WindowsPrintPlatform(HWND owner) : Owner(owner) {}

  bool ConfirmPrinter() override;
  void SetHourGlassCursor(bool on) override;
  void ShowPrintingWindow() override;
  void HidePrintingWindow() override;
  void ProcessPendingMessages() override;
  void PrintJob(const std::vector<std::u32string>& lines) override;

 private:
  HWND Owner;
};
