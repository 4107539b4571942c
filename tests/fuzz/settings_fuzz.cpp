// Any content of the settings file through ReadDirectorySetting: it returns a
// text or raises one of its messages, and a file it raised on is left as it was.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/directory_setting.h"
#include "app/qsettings_store.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// Never destroyed: Qt's application object must not be torn down by the
// static destructors at exit.
QCoreApplication* Application = nullptr;
std::unique_ptr<QTemporaryDir> Root;
int Inputs = 0;

QByteArray Content(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool IsOneOfTheMessages(const std::string& message) {
  for (const char* start : {"Failed to create key ", "Failed to get data for '",
                            "Invalid data type for '", "Failed to set data for '"})
    if (message.rfind(start, 0) == 0)
      return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  Application = new QCoreApplication(*argc, *argv);
  Root = std::make_unique<QTemporaryDir>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A directory of its own for each input: Qt keeps parsed files per path.
  const QString configRoot = Root->filePath(QString::number(++Inputs));
  const QString file = configRoot + QStringLiteral("/Quenlow/Trelvane.conf");
  QDir().mkpath(configRoot + QStringLiteral("/Quenlow"));
  const QByteArray written(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  {
    QFile out(file);
    FUZZ_CHECK(out.open(QIODevice::WriteOnly) && out.write(written) == written.size(),
               "cannot write the input");
  }

  QSettingsStore store(configRoot);
  try {
    const std::string directory =
        ReadDirectorySetting(store, "Trelvane", "Calibration Directory", "/default/");
    // What was read reads back the same.
    QSettingsStore again(configRoot);
    FUZZ_CHECK(
        ReadDirectorySetting(again, "Trelvane", "Calibration Directory", "/other/") == directory,
        "a second read differs");
  } catch (const SettingsStoreError& error) {
    FUZZ_CHECK(IsOneOfTheMessages(error.what()), "an unexpected message");
    FUZZ_CHECK(Content(file) == written, "a file that raised an error was changed");
  }
  QDir(configRoot).removeRecursively();
  return 0;
}
