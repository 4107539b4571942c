#include "app/form_font.h"

#include <QStringList>

#include "app/described_controls.h"

QFont FormFont() {
  const QString face = TextOf(FormFontDescription.Face);
  // Otherwise fontconfig's default sans face stands in, which is wider.
  QFont::insertSubstitutions(face,
                             {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  return FontOf(FormFontDescription);
}
