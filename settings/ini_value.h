#pragma once

#include <QByteArrayView>
#include <QVariant>

// A value as QSettings reads it from an INI file, from the text after the
// "=" to the end of the entry's line: a string, a list of strings at commas
// outside quotes, or what "@ByteArray(...)", "@String(...)", "@Variant(...)",
// "@DateTime(...)", "@Rect(...)", "@Size(...)", "@Point(...)" and
// "@Invalid()" stand for.
QVariant IniValue(QByteArrayView text);
