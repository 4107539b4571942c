#!/usr/bin/env bash
# Times trelvane-report over 10,000 calibration files in one call (--materials
# in UTF-8, and --raw), against the floor: a plain C loop that stats, opens,
# reads and closes each file and writes its bytes (bench/file_read_floor.c).
# Each command runs five times after a warm-up, each time right after a run
# of the floor, so that both see the same machine; printed are the best CPU
# time (user + sys) and wall time of each, and the best CPU time as a
# multiple of the floor's best beside it.
#   bench/cli_bench.sh path/to/trelvane-report [count] [path/to/file_read_floor]
set -euo pipefail
report=$(realpath "$1")
count=${2:-10000}
floor=$(realpath "${3:-$(dirname "$report")/../bench/file_read_floor}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Distinct contents, so no two reports are alike.
head -c $((2048 * count)) /dev/urandom | split -b 2048 -a 5 -d --additional-suffix=.cal - "$work/f"
cd "$work"
files=(f*.cal)

# "cpu wall" in seconds of one run.
times_of() {
  local TIMEFORMAT='%U %S %R'
  local u s r
  read -r u s r < <({ time "$@" "${files[@]}" > /dev/null; } 2>&1)
  echo "$(echo "$u + $s" | bc -l) $r"
}

less() { [ "$(echo "$1 < $2" | bc -l)" = 1 ]; }

printf '%s files, best of 5, each run after a run of the floor\n' "$count"
row() {
  "$floor" "${files[@]}" > /dev/null
  "$@" "${files[@]}" > /dev/null
  local floorCpu="" cpu="" wall="" c w
  for _ in 1 2 3 4 5; do
    read -r c w < <(times_of "$floor")
    if [ -z "$floorCpu" ] || less "$c" "$floorCpu"; then floorCpu=$c; fi
    read -r c w < <(times_of "$@")
    if [ -z "$cpu" ] || less "$c" "$cpu"; then cpu=$c; fi
    if [ -z "$wall" ] || less "$w" "$wall"; then wall=$w; fi
  done
  printf '%-34s cpu %7.3f s  wall %7.3f s  %8.0f files/s  floor cpu %6.3f s  x %5.2f\n' \
    "${*##*/}" "$cpu" "$wall" "$(echo "$count / $wall" | bc -l)" "$floorCpu" \
    "$(echo "$cpu / $floorCpu" | bc -l)"
}
row "$report" --materials
row "$report" --raw --materials
row "$report" --raw
row od -A x -t x1z
