#pragma once

#include <QImage>
#include <QString>

// The picture in the file (or resource) decoded by Qt's own decoder for the
// format its name ends in, PNG or BMP. Left to find the format itself, a
// reader asks every image plugin about the bytes and so loads them all, which
// the program's start does not need. A null image when the file cannot be
// read.
QImage ReadBuiltInImage(const QString& path);
