#!/usr/bin/env bash
# Start-up under Xvfb, timed from the X server's own map and damage events
# (bench/window_timer): from process start to the splash mapped and drawn, and
# from the Enter that closes the splash to the main window mapped and drawn,
# against a minimal Qt Widgets program that shows one empty window and against
# the same window with a label and a button (what drawing any text costs
# first); and the peak memory of each once its window is drawn. Runs alternate
# between the programs so that a change of machine speed falls on all. At the
# end each goal beside its ratio, against the window with a label and a
# button, which the goals are set against.
#   bench/startup_bench.sh BUILD_DIR [runs]
set -euo pipefail
build=$(realpath "$1")
runs=${2:-10}
timer=$build/bench/window_timer
work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export DISPLAY=:77
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

: > "$work/minimal"
: > "$work/text"
: > "$work/trelvane"
for _ in $(seq "$runs"); do
  "$timer" "Minimal window" -- "$build/bench/minimal_window" >> "$work/minimal"
  "$timer" "Minimal window" -- "$build/bench/minimal_window" --text >> "$work/text"
  "$timer" "Dezezuvo Trelvane" --key Return "Trelvane v2.0" -- "$build/app/trelvane" \
    >> "$work/trelvane"
done

# median FILE TITLE COLUMN: the median of one column of one window's rows.
median() {
  awk -F '\t' -v title="$2" -v column="$3" '$1 == title {print $column}' "$1" |
    sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}
# ratio FILE_A TITLE_A FILE_B TITLE_B COLUMN: the median of the runs' ratios
# of one column of A's row to B's, as the programs of one run see the same
# machine, whose speed may drift from run to run; to three places, rounded.
ratio() {
  paste <(awk -F '\t' -v title="$2" -v column="$5" '$1 == title {print $column}' "$1") \
    <(awk -F '\t' -v title="$4" -v column="$5" '$1 == title {print $column}' "$3") |
    awk '{print $1 / $2}' | sort -g | awk '{a[NR]=$1} END {printf "%.3f", a[int((NR+1)/2)]}'
}
minimal=("$work/minimal" "Minimal window")
text=("$work/text" "Minimal window")
splash=("$work/trelvane" "Dezezuvo Trelvane")
main=("$work/trelvane" "Trelvane v2.0")

minimal_mapped=$(median "$work/minimal" "Minimal window" 2)
minimal_drawn=$(median "$work/minimal" "Minimal window" 3)
minimal_peak=$(median "$work/minimal" "Minimal window" 4)
text_mapped=$(median "$work/text" "Minimal window" 2)
text_peak=$(median "$work/text" "Minimal window" 4)
splash_mapped=$(median "$work/trelvane" "Dezezuvo Trelvane" 2)
splash_drawn=$(median "$work/trelvane" "Dezezuvo Trelvane" 3)
splash_peak=$(median "$work/trelvane" "Dezezuvo Trelvane" 4)
main_mapped=$(median "$work/trelvane" "Trelvane v2.0" 2)
main_drawn=$(median "$work/trelvane" "Trelvane v2.0" 3)
main_peak=$(median "$work/trelvane" "Trelvane v2.0" 4)

echo "medians of $runs alternating runs, from the X server's map and damage events (ratios: medians of each run's):"
echo "  minimal Qt window, start to mapped / drawn:    ${minimal_mapped} / ${minimal_drawn} ms"
echo "  minimal window with text, start to mapped:     ${text_mapped} ms"
echo "  trelvane, start to splash mapped / drawn:      ${splash_mapped} / ${splash_drawn} ms" \
  "($(ratio "${splash[@]}" "${minimal[@]}" 2) / $(ratio "${splash[@]}" "${minimal[@]}" 3) x the minimal window;" \
  "$(ratio "${splash[@]}" "${text[@]}" 2) x mapped with text)"
echo "  trelvane, Enter to main window mapped / drawn: ${main_mapped} / ${main_drawn} ms"
echo "  peak memory, minimal window drawn:             ${minimal_peak} KiB"
echo "  peak memory, minimal window with text drawn:   ${text_peak} KiB"
echo "  peak memory, trelvane splash drawn:            ${splash_peak} KiB" \
  "($(ratio "${splash[@]}" "${minimal[@]}" 4) x; $(ratio "${splash[@]}" "${text[@]}" 4) x with text)"
echo "  peak memory, trelvane main window drawn:       ${main_peak} KiB" \
  "($(ratio "${main[@]}" "${minimal[@]}" 4) x; $(ratio "${main[@]}" "${text[@]}" 4) x with text)"

# The goals are set against the window with a label and a button, which pays
# what drawing any text costs first; the empty window is shown beside it.
goal() {
  local name=$1 value=$2 empty=$3 limit=$4 verdict=met
  [ "$(echo "$value <= $limit" | bc -l)" = 1 ] || verdict="NOT met"
  printf '  %-44s x %5s (x %5s the empty window)   goal at most x %s   %s\n' \
    "$name" "$value" "$empty" "$limit" "$verdict"
}
echo "Goals, against the window with a label and a button (medians of the runs' ratios):"
goal "splash mapped" "$(ratio "${splash[@]}" "${text[@]}" 2)" \
  "$(ratio "${splash[@]}" "${minimal[@]}" 2)" 1.0
# The peak that counts is the high-water mark of the whole start, up to the
# main window drawn, not the lower one of the moment the splash was drawn.
goal "peak memory, main window drawn" "$(ratio "${main[@]}" "${text[@]}" 4)" \
  "$(ratio "${main[@]}" "${minimal[@]}" 4)" 1.1
