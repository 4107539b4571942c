#include <windows.h>

#include <algorithm>
#include <random>

#include "printing/save_file.h"
#include "report/wide_text_win.h"
#include "report/windows_error_text_win.h"

namespace {

std::error_code LastError() {
  return {static_cast<int>(::GetLastError()), WindowsErrorCategory()};
}

class Handle {
 public:
  explicit Handle(HANDLE handle) : Value(handle) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool Valid() const { return Value != INVALID_HANDLE_VALUE; }
  std::error_code Close() {
    std::error_code error;
    if (Valid() && !::CloseHandle(Value))
      error = LastError();
    Value = INVALID_HANDLE_VALUE;
    return error;
  }
  HANDLE Value;
};

HANDLE OpenForWriting(const std::string& path, DWORD disposition) {
  return ::CreateFileW(WideText(path).c_str(), GENERIC_WRITE, 0, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::error_code WriteAll(HANDLE handle, std::string_view bytes) {
  // A write may take fewer bytes than it was given; the next one says why.
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
    DWORD written = 0;
    if (!::WriteFile(handle, bytes.data(), chunk, &written, nullptr))
      return LastError();
    if (written == 0)
      return std::make_error_code(std::errc::io_error);
    bytes.remove_prefix(written);
  }
  return {};
}

// Whether the name is a device (CON, NUL, a pipe) rather than a file on a disk.
bool IsDevice(const std::string& path) {
  Handle file(::CreateFileW(WideText(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return file.Valid() && ::GetFileType(file.Value) != FILE_TYPE_DISK;
}

// Writes into one handle, and keeps the first failure.
class HandleSink final : public SaveSink {
 public:
  explicit HandleSink(HANDLE handle) : Target(handle) {}

  std::error_code Write(std::string_view bytes) override {
    if (!Failure)
      Failure = WriteAll(Target, bytes);
    return Failure;
  }

  std::error_code Failure;

 private:
  HANDLE Target;
};

// What produce makes, written into the handle. A failed write is the
// reason, whatever produce makes of it.
std::error_code Produce(HANDLE handle, const SaveProducer& produce) {
  HandleSink sink(handle);
  const std::error_code produced = produce(sink);
  return sink.Failure ? sink.Failure : produced;
}

std::error_code WriteStraight(const std::string& path, const SaveProducer& produce) {
  Handle file(OpenForWriting(path, OPEN_EXISTING));
  if (!file.Valid())
    return LastError();
  const std::error_code written = Produce(file.Value, produce);
  const std::error_code closed = file.Close();
  return written ? written : closed;
}

// Deletes the temporary file unless it took the target's place, also when
// produce throws; its handle is closed first, as an open file stays.
class TemporaryRemoval {
 public:
  TemporaryRemoval(const std::string& name, Handle& file) : Name(name), File(file) {}
  ~TemporaryRemoval() {
    File.Close();
    if (!Kept)
      ::DeleteFileW(WideText(Name).c_str());
  }
  TemporaryRemoval(const TemporaryRemoval&) = delete;
  TemporaryRemoval& operator=(const TemporaryRemoval&) = delete;

  void Keep() { Kept = true; }

 private:
  const std::string& Name;
  Handle& File;
  bool Kept = false;
};

std::error_code WriteAndReplace(const std::string& target, const SaveProducer& produce) {
  static constexpr std::string_view Letters = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::uniform_int_distribution<std::size_t> letter(0, Letters.size() - 1);
  std::string temporary;
  Handle file(INVALID_HANDLE_VALUE);
  for (int attempt = 0; attempt < 100 && !file.Valid(); ++attempt) {
    temporary = target + ".";
    for (int i = 0; i < 6; ++i)
      temporary += Letters[letter(random)];
    file.Value = OpenForWriting(temporary, CREATE_NEW);
    if (!file.Valid() && ::GetLastError() != ERROR_FILE_EXISTS)
      return LastError();
  }
  if (!file.Valid())
    return LastError();
  TemporaryRemoval removal(temporary, file);
  std::error_code error = Produce(file.Value, produce);
  if (!error && !::FlushFileBuffers(file.Value))
    error = LastError();
  const std::error_code closed = file.Close();
  if (!error)
    error = closed;
  if (!error && !::MoveFileExW(WideText(temporary).c_str(), WideText(target).c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    error = LastError();
  if (!error)
    removal.Keep();
  return error;
}

}  // namespace

SaveMethod SaveMethodOf(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(WideText(path).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return SaveMethod::Refused;
  return IsDevice(path) ? SaveMethod::Straight : SaveMethod::Replace;
}

// Writes into a pipe block until its reader takes the bytes: the wait is for
// POSIX descriptors.
std::error_code SaveFile(const std::string& path, const SaveProducer& produce, StreamWait*) {
  switch (SaveMethodOf(path)) {
    case SaveMethod::Refused:
      return SaveError::NotRegularFile;
    case SaveMethod::Straight:
      return WriteStraight(path, produce);
    case SaveMethod::Replace:
      return WriteAndReplace(path, produce);
  }
  return SaveError::NotRegularFile;
}
