/*
 * Turns window descriptions into Qt key sequences, fonts, buttons and labels. Each control takes
 * its caption, object name and place from one ControlDescription, and belongs to the parent it is
 * given, which deletes it.
 */
#include "app/described_controls.h"

#include <QLabel>
#include <QPushButton>

QKeySequence KeySequenceOf(KeyStroke key) {
  // A letter takes precedence over a function key. Qt's codes for capital letters equal their
  // ASCII values, and its function keys are numbered consecutively, so FunctionKey 5 gives Key_F1
  // + 4, which is Key_F5.
  const auto keyCode =
      key.Letter != '\0' ? Qt::Key(key.Letter) : Qt::Key(Qt::Key_F1 + key.FunctionKey - 1);
  Qt::KeyboardModifiers modifiers;
  if (key.Control)
    modifiers |= Qt::ControlModifier;
  if (key.Shift)
    modifiers |= Qt::ShiftModifier;
  return QKeySequence(QKeyCombination(modifiers, keyCode));
}

QFont FontOf(const FontDescription& font) {
  QFont qtFont(TextOf(font.Face));
  qtFont.setPixelSize(font.PixelHeight);
  if (font.Italic)
    qtFont.setItalic(true);
  return qtFont;
}

QPushButton* MakeButton(QWidget* parent, const ControlDescription& control) {
  auto* button = new QPushButton(TextOf(control.Caption), parent);
  button->setObjectName(TextOf(control.Name));
  button->setGeometry(RectOf(control.Rect));
  button->setAccessibleName(TextOf(AccessibleNameOf(control)));
  return button;
}

QLabel* MakeCentredLabel(QWidget* parent, const ControlDescription& control) {
  auto* label = new QLabel(TextOf(control.Caption), parent);
  label->setObjectName(TextOf(control.Name));
  label->setGeometry(RectOf(control.Rect));
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setAutoFillBackground(true);
  return label;
}
