#include "qtsupport/transparent_picture.h"

#include <QBitmap>
#include <QImage>

#include "qtsupport/built_in_image.h"

QPixmap TransparentPicture(const QString& resource) {
  const QImage image = ReadBuiltInImage(resource);
  QPixmap picture = QPixmap::fromImage(image);
  if (picture.isNull())
    return picture;
  const QColor transparent = image.pixelColor(0, image.height() - 1);
  picture.setMask(picture.createMaskFromColor(transparent, Qt::MaskInColor));
  return picture;
}
