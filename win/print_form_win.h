#pragma once

#include <windows.h>

// The small "Printing...." window that stays on top while a job is
// produced. Nothing in it reacts to input.
struct TPrintForm {
  HWND Handle = nullptr;
  HWND Panel1 = nullptr;
  HWND Panel2 = nullptr;
  HWND Label1 = nullptr;
  HWND Image1 = nullptr;
};

// The progress window while it is shown, else null.
extern TPrintForm* PrintForm;

// Creates the progress window and shows it without waiting.
void ShowPrintingWindow();

// Destroys the progress window.
void HidePrintingWindow();
