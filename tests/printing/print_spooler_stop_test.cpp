// The Print command when the spooler stops in the middle of a job. The test
// kills its spooler, so it has one of its own (started by the test fixture).

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "printing/print_command.h"
#include "printing/print_error.h"
#include "printing/print_form.h"
#include "qtsupport/u32_text.h"
#include "tests/printing/spooler_test.h"
#include "tests/support/temp_dir.h"

namespace {

// A file in the directory larger than any printer description: the job's
// spool file, filling as pages are drawn. The printer description is fetched
// into a file there too, which may be gone again before its size is read.
bool SpoolFileGrowing(const std::filesystem::path& directory) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    const std::uintmax_t size = entry.file_size(error);
    if (!error && entry.is_regular_file(error) && size >= std::uintmax_t{64} * 1024)
      return true;
  }
  return false;
}

TEST_F(PrintSpooler, ASpoolerThatStopsDuringTheJobIsAnError) {
  const QString directory = qEnvironmentVariable("TRELVANE_SPOOLER_DIR");
  // The spool file of the job grows in the temporary directory while pages
  // are drawn; the spooler dies then, in the middle of the long job.
  const TempDir temporary;
  qputenv("TMPDIR", QByteArray::fromStdString(temporary.Path.string()));
  std::atomic<bool> killed = false;
  std::thread killer([&] {
    QElapsedTimer waited;
    waited.start();
    while (!SpoolFileGrowing(temporary.Path) && waited.elapsed() < 60000)
      QThread::msleep(1);
    QFile pidFile(directory + QStringLiteral("/cupsd.pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
      return;
    // Only the spooler itself: a number that names no process would be 0,
    // which kill takes for the whole process group.
    const int pid = pidFile.readAll().trimmed().toInt();
    QFile name(QStringLiteral("/proc/%1/comm").arg(pid));
    if (pid > 0 && name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "cupsd")
      killed = ::kill(pid, SIGKILL) == 0;
  });
  QStringList longJob;
  for (int line = 1; line <= 20000; ++line)
    longJob.append(QStringLiteral("line %1").arg(line));

  AcceptNextDialog();
  try {
    PrintReport(Flow, ToU32Lines(longJob));
    ADD_FAILURE() << "no error";
  } catch (const PrintError& error) {
    EXPECT_EQ(std::string(error.what()).rfind("The print job could not be sent to CAPTURE: ", 0),
              0u)
        << error.what();
  }
  killer.join();
  qunsetenv("TMPDIR");
  EXPECT_TRUE(killed);
  EXPECT_EQ(PrintForm, nullptr);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
