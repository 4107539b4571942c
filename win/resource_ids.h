#pragma once

// Resources of trelvane.exe (trelvane.rc).
#define IDI_TRELVANE 1
#define IDB_SPLASH_PICTURE 101
#define IDB_PRINTING_PICTURE 102
