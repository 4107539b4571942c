#pragma once

#include <QPixmap>
#include <QString>

// The picture with the pixels of its bottom-left pixel's colour left
// unpainted, so that what lies behind it shows through.
QPixmap TransparentPicture(const QString& resource);
