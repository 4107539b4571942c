#include "qtsupport/transparent_picture.h"

#include <QBitmap>
#include <QImage>

QPixmap TransparentPicture(const QString& resource) {
  QPixmap picture(resource);
  if (picture.isNull())
    return picture;
  const QImage image = picture.toImage();
  const QColor transparent = image.pixelColor(0, image.height() - 1);
  picture.setMask(picture.createMaskFromColor(transparent, Qt::MaskInColor));
  return picture;
}
