// The printer text device with random text on a surface of random metrics
// (zero and negative widths, a character wider than the page, no tab stops,
// tiny and huge pages): it always comes to an end, draws every ordinary
// character once, and never draws past the right limit, but for a character
// wider than the whole line, drawn alone at the left edge.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

#include "printing/printer_text_device.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// Reads the input front to back; past its end everything reads as zero.
class InputReader {
 public:
  InputReader(const std::uint8_t* data, std::size_t size) : Data(data), Size(size) {}

  std::uint8_t Byte() { return Position < Size ? Data[Position++] : 0; }
  std::int32_t Int32() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
      value |= std::uint32_t{Byte()} << (8 * i);
    return static_cast<std::int32_t>(value);
  }
  // Small values most of the time, any value now and then.
  std::int32_t Metric() {
    const std::uint8_t kind = Byte();
    if (kind < 200)
      return static_cast<std::int32_t>(static_cast<std::int16_t>(Int32()));
    return Int32();
  }
  bool AtEnd() const { return Position >= Size; }

 private:
  const std::uint8_t* Data;
  std::size_t Size;
  std::size_t Position = 0;
};

class FuzzSurface : public PrintSurface {
 public:
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t TextHeight = 0;
  FontMetrics Metrics;
  std::array<std::int32_t, 8> CharWidths{};  // by character code modulo 8

  int JobsBegun = 0;
  int JobsEnded = 0;
  std::size_t DrawnCharacters = 0;
  std::size_t Calls = 0;

  void SetReportFont(const std::optional<std::u32string>&) override {}
  void BeginJob(std::u32string_view) override { ++JobsBegun; }
  std::int32_t PrintableWidth() override { return Width; }
  std::int32_t PrintableHeight() override { return Height; }
  TextExtent MeasureRun(std::u32string_view run) override {
    ++Calls;
    return {RunWidth(run), TextHeight};
  }
  FontMetrics TextMetrics() override { return Metrics; }
  void DrawRun(std::int32_t x, std::int32_t y, std::u32string_view run) override {
    (void)y;
    ++Calls;
    FUZZ_CHECK(JobsBegun == 1 && JobsEnded == 0, "drawn outside the job");
    FUZZ_CHECK(!run.empty(), "an empty run drawn");
    const bool fits = std::int64_t{x} + RunWidth(run) <= Width;
    FUZZ_CHECK(fits || (run.size() == 1 && x == 0), "drawn past the right limit");
    DrawnCharacters += run.size();
  }
  void NewPage() override { ++Calls; }
  void EndJob() override { ++JobsEnded; }
  void AbortJob() override {}
  std::vector<std::u32string> FontNames() override { return {}; }

 private:
  std::int32_t RunWidth(std::u32string_view run) const {
    std::int64_t width = 0;
    for (const char32_t c : run)
      width += CharWidths[c % 8];
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        width, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  }
};

constexpr std::size_t MaxText = 4096;
constexpr char32_t Controls[] = {U'\t', U'\r', U'\n', U'\f'};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputReader input(data, size);
  FuzzSurface surface;
  surface.Width = input.Metric();
  surface.Height = input.Metric();
  surface.TextHeight = input.Metric();
  surface.Metrics = {input.Metric(), input.Metric()};
  for (std::int32_t& width : surface.CharWidths)
    width = input.Metric();

  std::u32string text;
  std::size_t ordinary = 0;
  while (!input.AtEnd() && text.size() < MaxText) {
    const std::uint8_t byte = input.Byte();
    // Bytes 0 to 7 stand for the control characters, to meet them often.
    const char32_t c = byte < 8 ? Controls[byte % 4] : static_cast<char32_t>(byte);
    text.push_back(c);
    if (std::find(std::begin(Controls), std::end(Controls), c) == std::end(Controls))
      ++ordinary;
  }

  PrinterTextDevice device;
  device.Open(surface, U"fuzz");
  // Written in two pieces, as the Print command writes a line and its end.
  const std::size_t half = text.size() / 2;
  device.Write(std::u32string_view(text).substr(0, half));
  device.Write(std::u32string_view(text).substr(half));
  device.Close();

  FUZZ_CHECK(surface.JobsBegun == 1 && surface.JobsEnded == 1, "the job was not ended once");
  FUZZ_CHECK(surface.DrawnCharacters == ordinary, "a character drawn twice or not at all");
  // Each character costs a bounded number of steps: nothing loops.
  FUZZ_CHECK(surface.Calls <= 8 * (text.size() + 1) * (text.size() + 1), "runaway layout");
  return 0;
}
