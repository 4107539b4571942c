#pragma once

// Windows: marks the install that this program runs from as in use for as
// long as the process lives, so that its installer and uninstaller wait
// until it has ended before they replace or remove its files. The mark is a
// named mutex, named for the program's directory (InstallInUse in
// install_in_use_win.h tells whether it is held). Nothing elsewhere.
void MarkInstallInUse();
