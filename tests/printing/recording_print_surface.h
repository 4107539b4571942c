#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "printing/print_surface.h"

// One run as it was drawn. Page 0 is the job's first page.
struct DrawnRun {
  int Page = 0;
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::u32string Text;

  bool operator==(const DrawnRun&) const = default;
};

inline void PrintTo(const DrawnRun& run, std::ostream* os) {
  *os << "{page " << run.Page << ", x " << run.X << ", y " << run.Y << ", \"";
  for (const char32_t c : run.Text) {
    if (c >= 0x20 && c < 0x7F)
      *os << static_cast<char>(c);
    else
      *os << "\\u{" << std::hex << static_cast<std::uint32_t>(c) << std::dec << "}";
  }
  *os << "\"}";
}

// A print surface whose metrics the test chooses and which records what is
// printed. It fails the test when it is used outside a job, or for its
// metrics only before the job ends when MetricsBeforeJob is set.
class RecordingPrintSurface : public PrintSurface {
 public:
  // Page and font metrics.
  std::int32_t Width = 1000;
  std::int32_t Height = 6000;
  std::int32_t CharWidth = 10;  // of each character not in CharWidths
  std::map<char32_t, std::int32_t> CharWidths;
  std::int32_t RunExtraWidth = 0;                // added once to each run, as kerning would
  std::int32_t TextHeight = 10;                  // of each character not in CharHeights
  std::map<char32_t, std::int32_t> CharHeights;  // a run is as high as its highest character
  FontMetrics Metrics{7, 10};
  std::vector<std::u32string> Fonts;
  bool MetricsBeforeJob = false;

  // What happened.
  std::optional<std::u32string> ReportFace;  // the face asked for, when one was
  int ReportFontsSet = 0;
  std::u32string Title;
  int JobsBegun = 0;
  int JobsEnded = 0;
  int JobsAborted = 0;
  int Page = 0;
  std::vector<DrawnRun> Draws;

  // The text of every draw, in order.
  std::u32string DrawnText() const {
    std::u32string text;
    for (const auto& run : Draws)
      text += run.Text;
    return text;
  }

  void SetReportFont(const std::optional<std::u32string>& face) override {
    EXPECT_EQ(JobsBegun, 0) << "the font is set before the job";
    ++ReportFontsSet;
    ReportFace = face;
  }
  void BeginJob(std::u32string_view title) override {
    EXPECT_EQ(JobsBegun, 0) << "a second job";
    ++JobsBegun;
    Title = title;
  }
  std::int32_t PrintableWidth() override {
    ExpectMetricsInJob();
    return Width;
  }
  std::int32_t PrintableHeight() override {
    ExpectMetricsInJob();
    return Height;
  }
  TextExtent MeasureRun(std::u32string_view run) override {
    ExpectMetricsInJob();
    std::int64_t width = RunExtraWidth;
    std::int32_t height = std::numeric_limits<std::int32_t>::min();
    for (const char32_t c : run) {
      width += Lookup(CharWidths, c, CharWidth);
      height = std::max(height, Lookup(CharHeights, c, TextHeight));
    }
    if (run.empty())
      height = TextHeight;
    return {Clamped(width), height};
  }
  FontMetrics TextMetrics() override {
    ExpectMetricsInJob();
    return Metrics;
  }
  void DrawRun(std::int32_t x, std::int32_t y, std::u32string_view run) override {
    ExpectInJob();
    Draws.push_back({Page, x, y, std::u32string(run)});
  }
  void NewPage() override {
    ExpectInJob();
    ++Page;
  }
  void EndJob() override {
    ExpectInJob();
    ++JobsEnded;
  }
  void AbortJob() override { ++JobsAborted; }
  std::vector<std::u32string> FontNames() override { return Fonts; }

 private:
  void ExpectMetricsInJob() const {
    if (MetricsBeforeJob)
      EXPECT_EQ(JobsEnded, 0) << "used after its job";
    else
      ExpectInJob();
  }
  void ExpectInJob() const {
    EXPECT_TRUE(JobsBegun == 1 && JobsEnded == 0) << "used outside its job";
  }
  static std::int32_t Lookup(const std::map<char32_t, std::int32_t>& table, char32_t c,
                             std::int32_t otherwise) {
    const auto found = table.find(c);
    return found != table.end() ? found->second : otherwise;
  }
  static std::int32_t Clamped(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  }
};
