#include "printing/printer_text_device.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

// The surface's metrics are not trusted to be sane: sums are taken in 64 bits
// and brought back into the device's 32-bit fields by clamping.
std::int32_t Clamped(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int64_t FloorDivide(std::int64_t dividend, std::int64_t divisor) {
  const std::int64_t quotient = dividend / divisor;
  return (dividend % divisor != 0 && (dividend < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

constexpr char32_t TabCharacter = U'\t';
constexpr char32_t LineFeed = U'\n';
constexpr char32_t FormFeed = U'\f';
constexpr char32_t CarriageReturn = U'\r';

bool IsControl(char32_t c) {
  return c == TabCharacter || c == LineFeed || c == FormFeed || c == CarriageReturn;
}

}  // namespace

void PrinterTextDevice::Open(PrintSurface& surface, std::u32string_view jobTitle) {
  surface.BeginJob(jobTitle);
  Surface = &surface;
  X = 0;
  Y = 0;
  // The page size is only known once the job has begun on the chosen printer.
  RightLimit = surface.PrintableWidth();
  BottomLimit = surface.PrintableHeight();
  LineHeight = 0;
}

void PrinterTextDevice::Write(std::u32string_view text) {
  if (Surface == nullptr)
    return;
  std::size_t runStart = 0;  // the pending run is text[runStart, i)
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (!IsControl(c))
      continue;
    PrintRun(text.substr(runStart, i - runStart));
    runStart = i + 1;
    if (c == LineFeed)
      NewLine();
    else if (c == FormFeed)
      NewPage();
    else if (c == TabCharacter)
      Tab();
    // A carriage return only prints the run: the position stays.
  }
  PrintRun(text.substr(runStart));
}

void PrinterTextDevice::Close() {
  // Write prints its pending run when its text ends, so none is left here.
  if (Surface == nullptr)
    return;
  PrintSurface& surface = *Surface;
  Surface = nullptr;
  surface.EndJob();
}

void PrinterTextDevice::PrintRun(std::u32string_view run) {
  while (!run.empty()) {
    // The longest beginning of the run that fits between x and the right limit.
    std::u32string_view part = run;
    TextExtent extent = Surface->MeasureRun(part);
    while (!part.empty() && std::int64_t{X} + extent.Width > RightLimit) {
      part.remove_suffix(1);
      if (!part.empty())
        extent = Surface->MeasureRun(part);
    }
    if (part.empty()) {
      if (X != 0) {
        // Nothing fits after x: nothing is drawn, the line keeps its height,
        // and the run goes on at the start of a new line.
        NewLine();
        continue;
      }
      // Not even one character fits a whole line. It is drawn alone, for the
      // page to clip, so that the run still comes to an end.
      part = run.substr(0, 1);
      extent = Surface->MeasureRun(part);
    }
    if (extent.Height > LineHeight)
      LineHeight = Clamped(std::int64_t{extent.Height} + 2);
    Surface->DrawRun(X, Y, part);
    run.remove_prefix(part.size());
    if (run.empty())
      X = Clamped(std::int64_t{X} + extent.Width);
    else
      NewLine();  // the rest continues on the next line, split between characters
  }
}

void PrinterTextDevice::Tab() {
  const std::int32_t averageWidth = Surface->TextMetrics().AverageCharWidth;
  // Tab stops are every eight average characters, a distance kept as a 16-bit
  // unsigned number, so that very wide fonts wrap around.
  const auto stopWidth = static_cast<std::uint16_t>(8 * std::int64_t{averageWidth});
  if (stopWidth == 0) {
    // No tab stops: the tab takes the room of one average character.
    X = Clamped(std::int64_t{X} + averageWidth);
  } else {
    // The first tab stop beyond x + 1.
    X = Clamped(stopWidth * (FloorDivide(std::int64_t{X} + 1, stopWidth) + 1));
  }
  if (X > RightLimit)
    NewLine();
}

void PrinterTextDevice::NewLine() {
  X = 0;
  // A line on which nothing was drawn advances by one character cell.
  const std::int32_t advance = LineHeight != 0 ? LineHeight : Surface->TextMetrics().CellHeight;
  Y = Clamped(std::int64_t{Y} + advance);
  // Keep room for two more lines of the height just printed.
  if (Y > std::int64_t{BottomLimit} - 2 * std::int64_t{LineHeight})
    NewPage();
  LineHeight = 0;
}

void PrinterTextDevice::NewPage() {
  // The line height is kept: the line in progress goes on at the top of the new page.
  X = 0;
  Y = 0;
  Surface->NewPage();
}
