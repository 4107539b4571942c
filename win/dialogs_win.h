#pragma once

#include <windows.h>

#include <optional>
#include <string>

// The platform's file-open dialog, preset to directory followed by "*.cal":
// it opens in that directory (one too long for the dialog: the nearest
// directory above it that it can open) and lists the calibration files, and
// any other name may be typed. The full path chosen, UTF-8; nothing when the
// user cancels.
std::optional<std::string> ChooseFileToOpen(HWND owner, const std::string& directory);

// A modal message box with the caption, an error icon and one OK button.
void ShowErrorMessage(HWND owner, const std::string& caption, const std::string& text);
// The same with a warning icon.
void ShowWarningMessage(HWND owner, const std::string& caption, const std::string& text);

// The application's title, as the standard error box shows it: the
// program's file name without its extension.
std::string ApplicationTitle();

// The running program's full path, UTF-8.
std::string ProgramFilePath();
