#pragma once

#include <windows.h>

#include <string>

// Puts the text (UTF-8, lines ending in "\n") on the clipboard as Windows
// keeps text there, with "\r\n" line ends. False when the clipboard is busy.
bool PutTextOnClipboard(HWND owner, const std::string& text);
