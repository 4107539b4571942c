#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <system_error>

// Output files written whole or not at all. Names are the bytes as given,
// also where they are not valid in any encoding.

// How an output file is written.
enum class SaveMethod {
  // Into a temporary file beside it (beside the file a link leads to), which
  // replaces it by a rename once every byte is written, flushed and closed:
  // the name holds the old file or the new one, never part of one.
  Replace,
  // Straight into it: a stream that a user names to take the bytes (a FIFO,
  // a pipe, standard output), which a rename would not reach or would destroy.
  Straight,
  // Not at all: something that exists and is neither a file nor such a
  // stream, a device or a directory for one.
  Refused,
};

// The method for the file the name leads to, or would create.
SaveMethod SaveMethodOf(const std::string& path);

// Lets the program go on with other work while a stream's reader has not yet
// taken what was written into it. Without one, a write into a full stream
// waits until the reader takes more.
class StreamWait {
 public:
  virtual ~StreamWait() = default;

  // Returns true once the stream with this descriptor can take more bytes or
  // has failed, false when the user gives up. Called on POSIX systems only.
  virtual bool UntilWritable(int descriptor) = 0;
};

// The reasons for refusals that are not the system's own.
enum class SaveError {
  NotRegularFile = 1,  // what SaveMethodOf refuses
  NoReader,            // a stream that nothing reads from
  OwnerNotKept,        // the new file could not be given the old one's owner
};
template <>
struct std::is_error_code_enum<SaveError> : std::true_type {};
const std::error_category& SaveErrorCategory();
std::error_code make_error_code(SaveError error);

// Where a file's content goes while SaveFile writes it.
class SaveSink {
 public:
  virtual ~SaveSink() = default;

  // Appends the bytes, checked. After a failure nothing more is written and
  // every call returns that failure, which the save then fails with.
  virtual std::error_code Write(std::string_view bytes) = 0;
};

// Makes the whole content of a file into the sink, as it goes, so that no
// more of it is held than the maker wants. Returns its own failure, if any.
using SaveProducer = std::function<std::error_code(SaveSink& sink)>;

// Writes what produce makes as the whole content of the file, by
// SaveMethodOf(path), with every write checked. A file that the user may not
// write is not replaced, and its replacement keeps its owner, group and
// permissions. A link is followed to the file it leads to, which is created
// when missing; the link stays. On failure (the sink's, else produce's)
// returns the reason; when produce throws, the exception goes on. Either
// way a file being replaced is untouched and no temporary file is left; a
// stream keeps what it was given before the failure. On POSIX systems no
// temporary file is left either when SIGINT, SIGTERM or SIGHUP ends the
// program meanwhile (each then ends it as it would have), or when it exits;
// only SIGKILL leaves one, beside the file, named after it.
std::error_code SaveFile(const std::string& path, const SaveProducer& produce,
                         StreamWait* wait = nullptr);

// Writes bytes as the whole content of the file, as the form above does.
inline std::error_code SaveFile(const std::string& path, std::string_view bytes,
                                StreamWait* wait = nullptr) {
  return SaveFile(
      path, [bytes](SaveSink& sink) { return sink.Write(bytes); }, wait);
}

// A failure of SaveFile as the user is told it, naming the file as given:
// "cannot write 'x.pdf': Permission denied", "'x.pdf' has no reader".
std::string SaveFailureText(const std::string& path, std::error_code error);
