#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// File names here are bytes, valid UTF-8 or not. QFile::decodeName turns
// every byte that is not part of a UTF-8 sequence into U+FFFD, and the name
// is lost: "M\xFCnchen" comes back as "M\xEF\xBF\xBDnchen". These turn such
// a byte into a lone surrogate (U+DC80 to U+DCFF) that stands for it, and
// back, so that every name comes back as its own bytes. Valid UTF-8 reads as
// QFile::decodeName reads it.
QString TextOfNameBytes(QByteArrayView bytes);
QByteArray NameBytesOfText(QStringView text);
