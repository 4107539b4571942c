#include <fontconfig/fontconfig.h>

#include "app/font_warm_up.h"

// Fontconfig parses its whole configuration before the first face is found,
// which takes longer than anything else before the first window appears.
FontWarmUp::FontWarmUp() : Reader([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp() {
  Reader.join();
}
