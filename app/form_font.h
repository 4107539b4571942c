#pragma once

#include <QFont>

// The font of the program's windows: "MS Sans Serif", 11 pixels high (8
// points on a 96 dpi screen). Where that face is missing, a plain sans face of
// similar build stands in.
QFont FormFont();
