#include "app/font_warm_up.h"

// Here the platform finds its fonts without a configuration to read first.
FontWarmUp::FontWarmUp() = default;

FontWarmUp::~FontWarmUp() = default;
