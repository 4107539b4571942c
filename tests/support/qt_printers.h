/*
 * Overloads PrintTo in the global namespace beside Qt's own types, where GoogleTest finds it by
 * argument-dependent lookup.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// Readable Qt strings in GoogleTest's failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& lines, std::ostream* os) {
  *os << "{\n";
  for (const QString& line : lines)
    *os << "  \"" << line.toStdString() << "\"\n";
  *os << "}";
}
