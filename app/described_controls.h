#pragma once

#include <QColor>
#include <QFont>
#include <QKeySequence>
#include <QRect>
#include <QSize>
#include <QString>

#include <string>

#include "desktop/window_description.h"

class QLabel;
class QPushButton;
class QWidget;

// Qt's forms of what the windows' descriptions say, and controls made from
// them. Lengths stay in the description's pixels: Qt scales the whole
// window on a denser screen.

inline QString TextOf(const char* text) {
  return QString::fromUtf8(text);
}

inline QString TextOf(const std::string& text) {
  return QString::fromStdString(text);
}

inline QRect RectOf(const ControlRect& rect) {
  return {rect.Left, rect.Top, rect.Width, rect.Height};
}

inline QSize SizeOf(WindowSize size) {
  return {size.Width, size.Height};
}

inline QColor ColourOf(Colour colour) {
  return {colour.Red, colour.Green, colour.Blue};
}

QKeySequence KeySequenceOf(KeyStroke key);

// The font with its height in pixels.
QFont FontOf(const FontDescription& font);

// A push button with its caption, name, place and accessible name.
QPushButton* MakeButton(QWidget* parent, const ControlDescription& control);

// A label with its caption, name and place, centred, that paints its own
// rectangle in its parent's colour.
QLabel* MakeCentredLabel(QWidget* parent, const ControlDescription& control);
