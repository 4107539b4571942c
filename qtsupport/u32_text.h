#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

// Between the report's text as shown, one char32_t per character (as the
// print device takes it), and Qt's.
inline QString ToQString(std::u32string_view text) {
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::u32string ToU32(const QString& text) {
  const QList<uint> codes = text.toUcs4();
  return std::u32string(codes.begin(), codes.end());
}

inline std::vector<std::u32string> ToU32Lines(const QStringList& lines) {
  std::vector<std::u32string> converted;
  converted.reserve(static_cast<std::size_t>(lines.size()));
  for (const QString& line : lines)
    converted.push_back(ToU32(line));
  return converted;
}
