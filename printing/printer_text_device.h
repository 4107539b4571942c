#pragma once

#include <cstdint>
#include <string_view>

#include "printing/print_surface.h"

// Line-oriented text output onto a print surface: characters flow left to
// right, a line too wide for the page continues on the next line, and a new
// page starts when fewer than two lines are left below the current one. A
// character wider than the whole page is drawn alone at the left edge, for
// the page to clip.
//
// Tab, carriage return, line feed and form feed are acted on; every other
// character is printed as it is.
class PrinterTextDevice {
 public:
  // Begins a job under the title; output starts at the top-left corner.
  void Open(PrintSurface& surface, std::u32string_view jobTitle);

  // Lays the text out; a run not ended by a control character is printed
  // when the text ends. Does nothing unless the device is open.
  void Write(std::u32string_view text);

  // Ends the last page and the job. Does nothing unless the device is open.
  void Close();

 private:
  void PrintRun(std::u32string_view run);
  void Tab();
  void NewLine();
  void NewPage();

  PrintSurface* Surface = nullptr;  // null while the device is closed

  std::int32_t X = 0;            // from the left edge of the printable area
  std::int32_t Y = 0;            // top of the line in progress
  std::int32_t RightLimit = 0;   // printable width
  std::int32_t BottomLimit = 0;  // printable height
  std::int32_t LineHeight = 0;   // advance of the line in progress; 0 until text is drawn on it
};
