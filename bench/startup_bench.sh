#!/usr/bin/env bash
# Start-up under Xvfb: from process start to the splash mapped, and from the
# Enter that closes the splash to the main window mapped, against a minimal Qt
# Widgets program that shows one empty window; and the peak memory of each.
#   bench/startup_bench.sh BUILD_DIR [runs]
set -euo pipefail
build=$(realpath "$1")
runs=${2:-10}
work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export DISPLAY=:77
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

now_ms() { date +%s%3N; }

# Milliseconds from now until a window of that title is mapped, polling the
# window list every few milliseconds, leaving the processors to the program.
until_mapped() {
  local start=$1 title=$2
  until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do sleep 0.005; done
  echo $(($(now_ms) - start))
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

: > "$work/minimal" ; : > "$work/splash" ; : > "$work/main"
for _ in $(seq "$runs"); do
  start=$(now_ms)
  "$build/bench/minimal_window" & pid=$!
  until_mapped "$start" "Minimal window" >> "$work/minimal"
  kill "$pid"; wait "$pid" 2>/dev/null || true

  start=$(now_ms)
  "$build/app/trelvane" & pid=$!
  until_mapped "$start" "Dezezuvo Trelvane" >> "$work/splash"
  start=$(now_ms)
  xdotool key Return
  until_mapped "$start" "Trelvane v2.0" >> "$work/main"
  kill "$pid"; wait "$pid" 2>/dev/null || true
done

minimal=$(median < "$work/minimal")
splash=$(median < "$work/splash")
main=$(median < "$work/main")
echo "median of $runs runs:"
echo "  minimal Qt window, start to window shown:   ${minimal} ms"
echo "  trelvane, start to splash shown:             ${splash} ms ($(echo "scale=2; $splash / $minimal" | bc) x the minimal window)"
echo "  trelvane, Enter on the splash to main window: ${main} ms"

# Peak memory: each program shown, then closed.
peak() {
  /usr/bin/time -f "%M" -o "$work/rss" "$@" & local pid=$!
  sleep 1.5
  xdotool key Return 2>/dev/null; sleep 1
  pkill -P "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  cat "$work/rss" | tail -n 1
}
echo "  peak memory, minimal window: $(peak "$build/bench/minimal_window") KiB"
echo "  peak memory, trelvane:       $(peak "$build/app/trelvane") KiB"
