#!/usr/bin/env bash
# Times trelvane-report over 10,000 calibration files in one call (--materials
# in UTF-8, and --raw), against the floor: a plain C loop that stats, opens,
# reads and closes each file and writes its bytes (bench/file_read_floor.c).
# Prints the best CPU time (user + sys) and wall time of five runs each, after
# one warm-up, and each command's CPU time as a multiple of the floor's.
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
  read -r u s r < <({ time "$@" > /dev/null; } 2>&1)
  echo "$(echo "$u + $s" | bc -l) $r"
}

# The best CPU and the best wall time of five runs, after a warm-up.
best() {
  "$@" > /dev/null
  local bestCpu="" bestWall=""
  for _ in 1 2 3 4 5; do
    local cpu wall
    read -r cpu wall < <(times_of "$@")
    if [ -z "$bestCpu" ] || [ "$(echo "$cpu < $bestCpu" | bc -l)" = 1 ]; then bestCpu=$cpu; fi
    if [ -z "$bestWall" ] || [ "$(echo "$wall < $bestWall" | bc -l)" = 1 ]; then bestWall=$wall; fi
  done
  echo "$bestCpu $bestWall"
}

read -r floorCpu floorWall < <(best "$floor" "${files[@]}")
row() {
  local name=$1 cpu=$2 wall=$3
  printf '%-34s cpu %7.3f s  wall %7.3f s  %8.0f files/s  cpu x floor %5.2f\n' "$name" "$cpu" \
    "$wall" "$(echo "$count / $wall" | bc -l)" "$(echo "$cpu / $floorCpu" | bc -l)"
}
echo "$count files, best of 5"
row "floor (stat, open, read, close)" "$floorCpu" "$floorWall"
read -r cpu wall < <(best "$report" --materials "${files[@]}")
row "trelvane-report --materials" "$cpu" "$wall"
read -r cpu wall < <(best "$report" --raw --materials "${files[@]}")
row "trelvane-report --raw --materials" "$cpu" "$wall"
read -r cpu wall < <(best "$report" --raw "${files[@]}")
row "trelvane-report --raw" "$cpu" "$wall"
read -r cpu wall < <(best od -A x -t x1z "${files[@]}")
row "od -A x -t x1z" "$cpu" "$wall"
