#!/usr/bin/env bash
# The Windows program's start-up under Wine on Xvfb, timed from the X
# server's own map and damage events (the Linux build's bench/window_timer):
# from process start to the splash mapped and drawn, against a minimal Win32
# window with a label and a button; runs alternate between the two, in a Wine
# prefix whose server is already up, so that both start alike. Then the sizes
# of what is shipped: trelvane.exe as installed, and the installer.
#   bench/startup_win_bench.sh NATIVE_BUILD_DIR MINGW_BUILD_DIR WINDOWS_PACKAGE_DIR [runs]
set -euo pipefail
native=$(realpath "$1")
mingw=$(realpath "$2")
packages=$(realpath "$3")
runs=${4:-10}
timer=$native/bench/window_timer
work=$(mktemp -d)
xvfb=""
cleanup() {
  WINEPREFIX=$work/wine wineserver -k 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export DISPLAY=:78
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1

: > "$work/minimal"
: > "$work/trelvane"
for _ in $(seq "$runs"); do
  "$timer" "Minimal window" -- wine "$mingw/bench/minimal_window_win.exe" >> "$work/minimal"
  "$timer" "Dezezuvo Trelvane" -- wine "$mingw/win/trelvane.exe" >> "$work/trelvane"
done

median() {
  awk -F '\t' -v title="$2" -v column="$3" '$1 == title {print $column}' "$1" |
    sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}
# Three places, rounded: a ratio cut to two would read 1.108 as 1.10.
ratio() { printf "%.3f" "$(echo "$1 / $2" | bc -l)"; }
kib() { echo $(( ($(stat -c %s "$1") + 1023) / 1024 )); }

minimal_mapped=$(median "$work/minimal" "Minimal window" 2)
splash_mapped=$(median "$work/trelvane" "Dezezuvo Trelvane" 2)
splash_drawn=$(median "$work/trelvane" "Dezezuvo Trelvane" 3)
shipped=$(find "$mingw/packaging/windows" -name trelvane.exe | head -n 1)
setup=$(find "$packages" -name 'trelvane-*-setup.exe' | head -n 1)

echo "Windows program under Wine, medians of $runs alternating runs:"
echo "  minimal Win32 window, start to mapped:     ${minimal_mapped} ms"
echo "  trelvane.exe, start to splash mapped/drawn: ${splash_mapped} / ${splash_drawn} ms" \
  "($(ratio "$splash_mapped" "$minimal_mapped") x the minimal window mapped; goal at most 1.2 x)"
echo "  trelvane.exe as installed:                  $(kib "$shipped") KiB (goal at most 3 MB)"
echo "  installer $(basename "$setup"):       $(kib "$setup") KiB (goal at most 4 MB)"
