#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The INI file content with the string value of key (a full key such as
// "directories/Calibration Directory") set as QSettings would store it, and
// every other byte as it was: comments, blank lines, keys and values
// QSettings does not understand, bytes that are not UTF-8, a byte-order mark.
// Every entry of the key takes the value. A key without one gets a line after
// the last entry of its section, or a section of its own at the end of the
// file (a key outside any section: a line at the start). Nothing when the
// content is damaged or would not read back with the value.
std::optional<QByteArray> WithIniValue(QByteArrayView content, const QString& key,
                                       const QString& value);
