#pragma once

#include <string>

// The words in which a window is described once for every front-end: its
// size, its controls' places, captions and names, the keys of its commands,
// its fonts and colours. Each window has a header of such data, and each
// front-end creates its controls from it. Lengths are pixels of a screen of
// 96 pixels per inch; a front-end scales them for a denser screen. Texts are
// UTF-8.

struct WindowSize {
  int Width = 0;
  int Height = 0;
};

// A control's place in its parent's client area.
struct ControlRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

// A key with its modifiers.
struct KeyStroke {
  // 'A' to 'Z', or '\0' for a function key.
  char Letter = '\0';
  // 1 to 12 when there is no letter.
  int FunctionKey = 0;
  bool Control = false;
  bool Shift = false;
};

// The key as a menu names it beside a command: "Ctrl+K", "Ctrl+Shift+S", "F5".
std::string KeyStrokeText(KeyStroke key);

// A control as the user meets it.
struct ControlDescription {
  // The name by which tests and tools find the control.
  const char* Name = nullptr;
  // "&" marks the letter that Alt takes to it; null for none.
  const char* Caption = nullptr;
  ControlRect Rect = {};
  // What a screen reader says; null for the caption without its "&".
  const char* AccessibleName = nullptr;
  // A key that works it from anywhere in the window, beside the caption's
  // Alt key; none when it names no key.
  KeyStroke Key = {};
};

// What a screen reader says for the control.
std::string AccessibleNameOf(const ControlDescription& control);

// A command of a window's menu or keyboard.
struct CommandDescription {
  const char* Name = nullptr;
  const char* Caption = nullptr;
  KeyStroke Key = {};
};

struct FontDescription {
  const char* Face = nullptr;
  // The character height in pixels, and the same height in points where a
  // front-end asks for the font in points (0: it asks in pixels).
  int PixelHeight = 0;
  int Points = 0;
  bool Italic = false;
};

struct Colour {
  int Red = 0;
  int Green = 0;
  int Blue = 0;
};

// The font of the windows and of their controls that set none of their own.
inline constexpr FontDescription FormFontDescription{.Face = "MS Sans Serif", .PixelHeight = 11};

// Copy, wherever a window offers it in a menu of its own.
inline constexpr CommandDescription CopyCommandDescription{
    .Name = "CopyAction", .Caption = "&Copy", .Key = {.Letter = 'C', .Control = true}};
