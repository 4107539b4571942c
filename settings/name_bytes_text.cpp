/*
 * Converts names between bytes and QString so that stray bytes survive the round trip. Both
 * directions walk the input once and share the offset ByteStandIn: decoding adds it to a byte that
 * starts no UTF-8 sequence, encoding subtracts it again.
 */
#include "settings/name_bytes_text.h"

#include <optional>
#include <string_view>

#include "report/utf8_sequence.h"

namespace {

constexpr char16_t ByteStandIn = 0xDC00;

// The length of the well-formed UTF-8 sequence at bytes[at], or 0 for a byte
// that starts none (DecodeUtf8).
qsizetype Utf8SequenceLength(QByteArrayView bytes, qsizetype at) {
  const std::optional<Utf8Sequence> sequence =
      DecodeUtf8(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())),
                 static_cast<std::size_t>(at));
  return sequence ? static_cast<qsizetype>(sequence->Length) : 0;
}

}  // namespace

QString TextOfNameBytes(QByteArrayView bytes) {
  QString text;
  text.reserve(bytes.size());
  for (qsizetype at = 0; at < bytes.size();) {
    const qsizetype length = Utf8SequenceLength(bytes, at);
    if (length == 0) {
      text += QChar(static_cast<char16_t>(ByteStandIn + static_cast<unsigned char>(bytes[at])));
      // Only one byte is consumed, so a valid sequence right after a stray byte is still
      // recognised.
      ++at;
      continue;
    }
    text += QString::fromUtf8(bytes.sliced(at, length));
    at += length;
  }
  return text;
}

QByteArray NameBytesOfText(QStringView text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (qsizetype at = 0; at < text.size();) {
    const char16_t c = text[at].unicode();
    const bool pair = QChar::isHighSurrogate(c) && at + 1 < text.size() &&
                      QChar::isLowSurrogate(text[at + 1].unicode());
    if (!pair && c >= ByteStandIn + 0x80 && c <= ByteStandIn + 0xFF) {
      bytes += static_cast<char>(c - ByteStandIn);
      ++at;
      continue;
    }
    const qsizetype length = pair ? 2 : 1;
    bytes += text.sliced(at, length).toUtf8();
    at += length;
  }
  return bytes;
}
