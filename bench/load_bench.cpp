// Loading a file into the report view: the report built from the file, the
// view filled and painted once. Offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>

#include <cstdio>
#include <fstream>

#include "app/memo_line_list.h"
#include "report/report_composition.h"

namespace {

void LoadIntoView(benchmark::State& state) {
  char path[] = "/tmp/trelvane-load-bench-XXXXXX";
  const int fd = ::mkstemp(path);
  // The temporary stream closes at the end of this statement, so all 2048 bytes are written before
  // the first timed load.
  std::ofstream(path, std::ios::binary) << std::string(2048, '\x5A');
  QPlainTextEdit memo;
  memo.resize(582, 322);
  memo.setFont(QFont(QStringLiteral("Courier New"), 8));
  memo.show();
  const bool showMaterials = state.range(0) != 0;
  for ([[maybe_unused]] auto _ : state) {
    memo.clear();
    MemoLineList lines(memo);
    ShowCalibrationFile(path, showMaterials, lines);
    // Paints at once, inside the timing; update() would only queue a paint, and no event loop runs
    // here to deliver it.
    memo.repaint();
  }
  std::remove(path);
  (void)fd;
}
// Arg 0 leaves showMaterials false, Arg 1 sets it.
BENCHMARK(LoadIntoView)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must precede QApplication, whose constructor picks the platform plugin.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
