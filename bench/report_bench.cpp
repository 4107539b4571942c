// Composing the report, from a record in memory and from a file on disk.
// The argument says whether the material sections are included (335 lines)
// or not (106).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "report/calibration_record.h"
#include "report/line_list.h"
#include "report/report_composition.h"
#include "report/report_fields.h"
#include "report/report_text.h"

namespace {

// Every byte set, so that the texts hold bytes beyond ASCII and control bytes.
CalibrationRecord BusyRecord() {
  std::array<std::uint8_t, CalibrationRecord::Size> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
  return CalibrationRecord(bytes);
}

// The field list alone.
void FieldsFromRecord(benchmark::State& state) {
  const CalibrationRecord record = BusyRecord();
  for ([[maybe_unused]] auto _ : state) {
    const std::vector<ReportField> fields = ReportFields(record, state.range(0) != 0);
    benchmark::DoNotOptimize(fields.data());
  }
}
BENCHMARK(FieldsFromRecord)->Arg(0)->Arg(1);

// Into a list of lines, one string each.
void ComposeFromRecord(benchmark::State& state) {
  const CalibrationRecord record = BusyRecord();
  for ([[maybe_unused]] auto _ : state) {
    VectorLineList lines;
    lines.Lines.reserve(335);
    AddReportLines(record, "route-7-plow.cal", "07/03/09 14:05:08", state.range(0) != 0, lines);
    benchmark::DoNotOptimize(lines.Lines.data());
  }
}
BENCHMARK(ComposeFromRecord)->Arg(0)->Arg(1);

// Into one text through the line list, without a string per line, as
// composed (--raw) or in UTF-8.
template <JoinedLineList::Encoding Coding>
void ComposeIntoText(benchmark::State& state) {
  const CalibrationRecord record = BusyRecord();
  std::string text;
  for ([[maybe_unused]] auto _ : state) {
    text.clear();
    JoinedLineList lines(text, Coding);
    AddReportLines(record, "route-7-plow.cal", "07/03/09 14:05:08", state.range(0) != 0, lines);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(ComposeIntoText<JoinedLineList::Encoding::Raw>)->Arg(0)->Arg(1);
BENCHMARK(ComposeIntoText<JoinedLineList::Encoding::Utf8>)->Arg(0)->Arg(1);

// As trelvane-report writes it: the report's blank text with the values laid in.
template <JoinedLineList::Encoding Coding>
void LayOutText(benchmark::State& state) {
  const CalibrationRecord record = BusyRecord();
  std::string text;
  for ([[maybe_unused]] auto _ : state) {
    text.clear();
    AppendReportText(text, record, "route-7-plow.cal", "07/03/09 14:05:08", state.range(0) != 0,
                     Coding);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(LayOutText<JoinedLineList::Encoding::Raw>)->Arg(0)->Arg(1);
BENCHMARK(LayOutText<JoinedLineList::Encoding::Utf8>)->Arg(0)->Arg(1);

// The whole report of a file: its time and bytes from disk, in UTF-8.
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
  for ([[maybe_unused]] auto _ : state) {
    text.clear();
    JoinedLineList lines(text, JoinedLineList::Encoding::Utf8);
    ShowCalibrationFile(path, state.range(0) != 0, lines);
    benchmark::DoNotOptimize(text.data());
  }
  std::remove(path);
}
BENCHMARK(ReadAndComposeFromFile)->Arg(0)->Arg(1);

}  // namespace
