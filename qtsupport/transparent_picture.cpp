#include "qtsupport/transparent_picture.h"

#include <QBitmap>
#include <QImage>
#include <QList>

#include "qtsupport/built_in_image.h"

QPixmap TransparentPicture(const QString& resource) {
  QImage image = ReadBuiltInImage(resource);
  if (image.isNull())
    return {};
  const QRgb transparent = image.pixel(0, image.height() - 1);
  if (image.format() == QImage::Format_Indexed8) {
    // The colour's entries of the table made transparent: the pixels are
    // converted once, when the picture is made, instead of once more for a
    // mask, which start-up would pay for in time and memory.
    QList<QRgb> colours = image.colorTable();
    for (QRgb& colour : colours) {
      if (colour == transparent)
        colour = qRgba(0, 0, 0, 0);
    }
    image.setColorTable(colours);
    return QPixmap::fromImage(std::move(image));
  }
  QPixmap picture = QPixmap::fromImage(image);
  picture.setMask(picture.createMaskFromColor(QColor::fromRgba(transparent), Qt::MaskInColor));
  return picture;
}
