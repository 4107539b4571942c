#!/usr/bin/env bash
# Builds the Windows programs and their installer (mingw-w64 cross build, preset mingw)
# and runs their tests under Wine, headless, in a Wine prefix of its own that
# is removed afterwards. Expects the native sanitizer build (preset asan) to
# exist: one test compares the two builds' reports.
#   scripts/test-windows.sh [ctest arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/timed.sh windows-configure cmake --preset mingw
scripts/timed.sh windows-build cmake --build --preset mingw

WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/trelvane-wine.XXXXXX")
export WINEPREFIX
export WINEDEBUG=-all
# No .NET or HTML engine to install; no menu entries or icons under the
# user's home for an installer's Start-menu entries; a crash ends the program
# with an error instead of starting the debugger, which would report success.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d;winemenubuilder.exe=d"

stop_wine() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap stop_wine EXIT
trap 'exit 130' INT TERM

# A persistent wineserver, then the prefix made and Wine's services started
# once, detached from any test's output: a wineserver or service started by a
# test would keep that test's pipes open and hold CTest up.
wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1

ctest --preset mingw "$@"
