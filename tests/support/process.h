#pragma once

// The former name of child_process.h, kept until no test includes it: on
// Windows the C run-time has a <process.h> of its own, which a file of that
// name on the include path stands in front of.
#ifdef _WIN32
#include_next <process.h>
#else
#include "child_process.h"
#endif
