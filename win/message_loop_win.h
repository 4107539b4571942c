#pragma once

#include <windows.h>

// The program's message loop. Its top-level windows with controls (the main
// window, the compare windows) take the keyboard the way dialogs do: Tab
// and the arrow keys move the focus, Alt with a caption's letter clicks.

// Windows whose keyboard is handled the way dialogs' is; a window leaves the
// list when it is destroyed.
void AddDialogKeyboardWindow(HWND window);
void RemoveDialogKeyboardWindow(HWND window);

// The main window's keyboard shortcuts, tried first.
void SetShortcuts(HWND window, HACCEL shortcuts);

// Runs until WM_QUIT; returns its exit code.
int RunMessageLoop();

// Handles every message waiting, then returns; a WM_QUIT met is kept for the
// loop.
void ProcessPendingMessages();

// The one cursor of all the program's windows: the hour-glass, or the
// default again.
void SetHourGlassCursor(bool on);

// For a top-level window's WM_SETCURSOR: true when the hour-glass was set.
bool ShowHourGlassCursor();
