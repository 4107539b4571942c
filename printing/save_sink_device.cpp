/*
 * Small writes pile up in a 64 KiB buffer, which goes to the sink when the next write would
 * overflow it. The caller must end with Flush, because the destructor does not write what is still
 * gathered.
 */
#include "printing/save_sink_device.h"

#include <string_view>

namespace {

// Large enough that the writes cost little beside the making, small enough
// to hold nothing that matters.
constexpr std::size_t GatherSize = std::size_t{64} * 1024;

}  // namespace

SaveSinkDevice::SaveSinkDevice(SaveSink& sink) : Sink(sink) {
  Gathered.reserve(GatherSize);
  open(QIODevice::WriteOnly);
}

SaveSinkDevice::~SaveSinkDevice() = default;

std::error_code SaveSinkDevice::Flush() {
  if (!Failure && !Gathered.empty())
    Failure = Sink.Write(Gathered);
  Gathered.clear();
  return Failure;
}

qint64 SaveSinkDevice::readData(char*, qint64) {
  return -1;
}

qint64 SaveSinkDevice::writeData(const char* data, qint64 size) {
  if (Failure)
    return -1;
  const std::string_view bytes(data, static_cast<std::size_t>(size));
  if (Gathered.size() + bytes.size() <= GatherSize) {
    Gathered.append(bytes);
    return size;
  }
  // With 60 KiB gathered, a 10 KiB write first empties the buffer and is then gathered itself,
  // which keeps the bytes in order.
  if (Flush())
    return -1;
  if (bytes.size() >= GatherSize)
    Failure = Sink.Write(bytes);
  else
    Gathered.append(bytes);
  return Failure ? -1 : size;
}
