#pragma once

#include <QString>

#include <string>
#include <string_view>

// Between the print device's text, one char32_t per character, and Qt's.
inline QString ToQString(std::u32string_view text) {
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::u32string ToU32(const QString& text) {
  const QList<uint> codes = text.toUcs4();
  return std::u32string(codes.begin(), codes.end());
}
