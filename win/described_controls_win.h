#pragma once

#include <windows.h>

#include <string>

#include "desktop/window_description.h"

// Win32's forms of what the windows' descriptions say, and controls made
// from them, scaled for the screen (win/form_units_win.h).

// The rectangle on the screen: left, top, right and bottom.
RECT ScaledRect(const ControlRect& rect);

// A keyboard accelerator that sends command.
ACCEL AcceleratorOf(KeyStroke key, WORD command);

// A menu entry's text: the caption, and the key after a tab when it has one.
std::wstring MenuText(const char* caption, KeyStroke key);

COLORREF ColourRefOf(Colour colour);

// The font at its height on the screen, with the character set and the
// pitch and family that GDI picks a face by when this one is missing. The
// caller owns it.
HFONT CreateFontOf(const FontDescription& font, BYTE charSet, BYTE pitchAndFamily);

// A button of the kind (BS_PUSHBUTTON, BS_AUTOCHECKBOX, ...) with its
// caption and place, in the form's font.
HWND MakeButton(HWND parent, int id, const ControlDescription& control, DWORD kind);
