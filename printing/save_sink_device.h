#pragma once

#include <QIODevice>

#include <string>
#include <system_error>

#include "printing/save_file.h"

// A write-only device in front of a save's sink, for Qt's writers, which make
// many small writes and ask nothing of their result: they are gathered into
// larger ones, and the first failure is kept for the caller to ask about.
class SaveSinkDevice final : public QIODevice {
 public:
  explicit SaveSinkDevice(SaveSink& sink);
  ~SaveSinkDevice() override;

  // Writes what is gathered; the first failure of any write, if there was one.
  std::error_code Flush();
  bool Failed() const { return static_cast<bool>(Failure); }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 size) override;

 private:
  SaveSink& Sink;
  std::string Gathered;
  std::error_code Failure;
};
