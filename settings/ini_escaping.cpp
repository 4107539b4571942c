#include "settings/ini_escaping.h"

#include <QStringEncoder>

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

bool IsHexDigit(char16_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

void AppendHex(QByteArray& out, char16_t c, int digits) {
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
    out += HexDigits[(c >> shift) & 0xF];
}

// A half of a surrogate pair without its other half, which UTF-8 cannot
// encode: it stands for a byte of a file name that is not UTF-8
// (TextOfNameBytes), and is written as a number so that it reads back.
bool IsLoneSurrogate(const QString& text, qsizetype at) {
  const QChar c = text[at];
  if (c.isHighSurrogate())
    return at + 1 == text.size() || !text[at + 1].isLowSurrogate();
  if (c.isLowSurrogate())
    return at == 0 || !text[at - 1].isHighSurrogate();
  return false;
}

}  // namespace

QByteArray IniEscapedKey(QStringView key) {
  QByteArray out;
  for (const QChar qc : key) {
    const char16_t c = qc.unicode();
    if (c == '/') {
      out += '\\';
    } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.') {
      out += static_cast<char>(c);
    } else if (c <= 0xFF) {
      out += '%';
      AppendHex(out, c, 2);
    } else {
      out += "%U";
      AppendHex(out, c, 4);
    }
  }
  return out;
}

QString IniUnescapedKey(QByteArrayView key) {
  const QString decoded = QString::fromUtf8(key);
  QString out;
  for (qsizetype i = 0; i < decoded.size();) {
    const QChar c = decoded[i];
    if (c == QLatin1Char('\\')) {
      out += QLatin1Char('/');
      ++i;
      continue;
    }
    if (c != QLatin1Char('%') || i == decoded.size() - 1) {
      out += c;
      ++i;
      continue;
    }
    // %XX, or %UXXXX; anything else keeps its "%".
    const bool wide = decoded[i + 1] == QLatin1Char('U');
    const qsizetype first = i + (wide ? 2 : 1);
    const qsizetype digits = wide ? 4 : 2;
    bool ok = false;
    const ushort code = first + digits <= decoded.size()
                            ? QStringView(decoded).sliced(first, digits).toUShort(&ok, 16)
                            : 0;
    if (!ok) {
      out += QLatin1Char('%');
      ++i;
      continue;
    }
    out += QChar(code);
    i = first + digits;
  }
  return out;
}

QByteArray IniEscapedString(const QString& value) {
  QString text = value;
  if (text.contains(QChar::Null))
    text = QStringLiteral("@String(") + text + QLatin1Char(')');
  else if (text.startsWith(QLatin1Char('@')))
    text.prepend(QLatin1Char('@'));

  QByteArray out;
  QStringEncoder toUtf8(QStringEncoder::Utf8);
  bool needsQuotes = false;
  // After a numeric escape a hex digit would read as part of it.
  bool escapeNextIfHexDigit = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c == ';' || c == ',' || c == '=')
      needsQuotes = true;
    if (escapeNextIfHexDigit && IsHexDigit(c)) {
      out += "\\x" + QByteArray::number(c, 16);
      continue;
    }
    escapeNextIfHexDigit = false;
    switch (c) {
      case '\0':
        out += "\\0";
        escapeNextIfHexDigit = true;
        break;
      case '\a':
        out += "\\a";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\v':
        out += "\\v";
        break;
      case '"':
      case '\\':
        out += '\\';
        out += static_cast<char>(c);
        break;
      default:
        if (c <= 0x1F || IsLoneSurrogate(text, i)) {
          out += "\\x" + QByteArray::number(c, 16);
          escapeNextIfHexDigit = true;
        } else {
          // One unit at a time, as Qt does: the encoder keeps the first half
          // of a surrogate pair until the second comes.
          out += toUtf8(QStringView(text).sliced(i, 1));
        }
    }
  }
  if (needsQuotes || out.startsWith(' ') || out.endsWith(' '))
    out = '"' + out + '"';
  return out;
}
