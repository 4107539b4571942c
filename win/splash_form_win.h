#pragma once

#include <windows.h>

// The window that greets the user at start-up: a picture, the program's
// name, its version, the owner's notice and an OK button. Only OK takes the
// focus; a click on it, Enter or Space dismisses the window, and so does a
// close request (Alt+F4), as OK would. Escape does nothing.
struct TSplashForm {
  HWND Handle = nullptr;
  HWND Panel1 = nullptr;
  HWND TopPanel = nullptr;
  HWND Label1 = nullptr;
  HWND Label2 = nullptr;
  HWND Label3 = nullptr;
  HWND ButtonPanel = nullptr;
  HWND OKButton = nullptr;
  HWND Label4 = nullptr;
  HWND Image1 = nullptr;
};

// Shows the splash window modally and returns once the user has dismissed it
// and it has been destroyed.
void ShowSplash();
