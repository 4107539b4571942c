#pragma once

#include <windows.h>

// Panels: child windows that group controls, paint a colour and, where asked,
// bevels; and pictures drawn transparently. Both pass the notifications of
// their controls on to the window they belong to.

struct PanelLook {
  // The panel's colour; CLR_INVALID for the platform's button face.
  COLORREF Colour = CLR_INVALID;
  // A raised outer and a raised inner bevel, one pixel each.
  bool RaisedBevels = false;
  // A black border two pixels wide between the bevels.
  bool BlackBorder = false;
};

// A panel at rect, in its parent's client coordinates (already scaled).
HWND CreatePanel(HWND parent, int id, const RECT& rect, const PanelLook& look);

// A picture at (left, top), sized to the bitmap. Its pixels of the colour of
// its bottom-left pixel are not painted, so the parent's colour shows
// through. The bitmap stays the caller's.
HWND CreatePicture(HWND parent, int id, int left, int top, HBITMAP bitmap);

// A label: a static control in the form's font that paints its own
// rectangle in its parent's colour.
HWND CreateLabel(HWND parent, int id, const RECT& rect, const wchar_t* text, DWORD style);
