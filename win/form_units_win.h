#pragma once

#include <windows.h>

// The windows are laid out in pixels of a screen of 96 pixels per inch; on
// a denser screen the whole layout grows in proportion, here in one place.

// The screen's pixels for a length in 96-dpi pixels.
int Scale(int pixels);

// A rectangle of the layout, scaled: left, top, width and height.
RECT ScaledRect(int left, int top, int width, int height);

// The font of the windows and their controls (FormFontDescription). Made
// once; it lives as long as the program.
HFONT FormFont();

// The size of the text in the font on the screen.
SIZE TextSize(HFONT font, const wchar_t* text);
