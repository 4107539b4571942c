#include "settings/name_bytes_text.h"

namespace {

constexpr char16_t ByteStandIn = 0xDC00;

// The length of the well-formed UTF-8 sequence at bytes[at], or 0 for a byte
// that starts none: a stray continuation byte, a cut-off sequence, an
// overlong form, a surrogate, a code point above U+10FFFF.
qsizetype Utf8SequenceLength(QByteArrayView bytes, qsizetype at) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  if (lead < 0x80)
    return 1;
  qsizetype length = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    smallest = 0x10000;
  } else {
    return 0;
  }
  if (bytes.size() - at < length)
    return 0;
  char32_t c = lead & (0x7Fu >> length);
  for (qsizetype k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(bytes[at + k]);
    if ((next & 0xC0) != 0x80)
      return 0;
    c = (c << 6) | (next & 0x3Fu);
  }
  if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
    return 0;
  return length;
}

}  // namespace

QString TextOfNameBytes(QByteArrayView bytes) {
  QString text;
  text.reserve(bytes.size());
  for (qsizetype at = 0; at < bytes.size();) {
    const qsizetype length = Utf8SequenceLength(bytes, at);
    if (length == 0) {
      text += QChar(static_cast<char16_t>(ByteStandIn + static_cast<unsigned char>(bytes[at])));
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
