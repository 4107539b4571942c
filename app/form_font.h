#pragma once

#include <QFont>

// The font of the program's windows, as FormFontDescription describes it.
// Where that face is missing, a plain sans face of similar build stands in.
QFont FormFont();
