#include "app/form_font.h"

#include <QStringList>

QFont FormFont() {
  // Otherwise fontconfig's default sans face stands in, which is wider.
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(11);
  return font;
}
