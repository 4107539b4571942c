/*
 * The lower-cased suffix picks the decoder: "A.BMP" is read as bmp.
 */
#include "qtsupport/built_in_image.h"

#include <QFileInfo>
#include <QImageReader>

QImage ReadBuiltInImage(const QString& path) {
  QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}
