// Composing the report, from a record in memory and from a file on disk.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "report/calibration_record.h"
#include "report/line_list.h"
#include "report/report_composition.h"

namespace {

CalibrationRecord BusyRecord() {
  std::array<std::uint8_t, CalibrationRecord::Size> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
  return CalibrationRecord(bytes);
}

// Into a list of lines, one string each.
void ComposeFromRecord(benchmark::State& state) {
  const CalibrationRecord record = BusyRecord();
  for (auto _ : state) {
    VectorLineList lines;
    lines.Lines.reserve(335);
    AddReportLines(record, "route-7-plow.cal", "07/03/09 14:05:08", true, lines);
    benchmark::DoNotOptimize(lines.Lines.data());
  }
}
BENCHMARK(ComposeFromRecord);

// As trelvane-report composes: into one text, without a string per line.
void ComposeIntoText(benchmark::State& state) {
  const CalibrationRecord record = BusyRecord();
  std::string text;
  for (auto _ : state) {
    text.clear();
    JoinedLineList lines(text, JoinedLineList::Encoding::Raw);
    AddReportLines(record, "route-7-plow.cal", "07/03/09 14:05:08", true, lines);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(ComposeIntoText);

void ReadAndComposeFromFile(benchmark::State& state) {
  char path[] = "/tmp/trelvane-bench-XXXXXX";
  const int fd = ::mkstemp(path);
  const CalibrationRecord record = BusyRecord();
  if (fd < 0 || ::write(fd, record.Data().data(), record.Data().size()) != 2048) {
    state.SkipWithError("cannot write the calibration file");
    return;
  }
  ::close(fd);
  std::string text;
  for (auto _ : state) {
    text.clear();
    JoinedLineList lines(text, JoinedLineList::Encoding::Raw);
    ShowCalibrationFile(path, true, lines);
    benchmark::DoNotOptimize(text.data());
  }
  std::remove(path);
}
BENCHMARK(ReadAndComposeFromFile);

}  // namespace
