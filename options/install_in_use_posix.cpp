#include "options/install_in_use.h"

// Installs elsewhere are packages, which replace files in use safely.
void MarkInstallInUse() {}
