#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Keys and values spelled as QSettings spells them in INI files, so that a
// file edited here reads as if QSettings had written it.

// A key or section name as QSettings writes it: "/" becomes "\", letters,
// digits, "_", "-" and "." stay, other characters become %XX or %UXXXX.
QByteArray IniEscapedKey(QStringView key);

// A key or section name as QSettings reads it.
QString IniUnescapedKey(QByteArrayView key);

// A string value as QSettings writes it: escaped, quoted where it needs
// quotes, "@" doubled at the start, "@String(...)" when it holds a zero. A
// lone surrogate, which QSettings would lose, is written as a "\x" escape,
// which reads back as itself.
QByteArray IniEscapedString(const QString& value);
