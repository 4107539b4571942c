# Cross build for 64-bit Windows with Debian's mingw-w64. The -posix compilers
# carry std::thread and std::mutex, which GoogleTest needs; -static links the
# C++ and thread run-times in, so the programs run with no DLLs beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TRELVANE_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TRELVANE_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TRELVANE_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TRELVANE_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TRELVANE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Tests and other built programs run under Wine on the build machine.
find_program(TRELVANE_WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TRELVANE_WINE})
