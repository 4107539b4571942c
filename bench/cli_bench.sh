#!/usr/bin/env bash
# Times trelvane-report --materials over 10,000 calibration files in one call,
# against od -A x -t x1z over the same files, and prints files per second.
#   bench/cli_bench.sh path/to/trelvane-report [count]
set -euo pipefail
report=$(realpath "$1")
count=${2:-10000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Distinct contents, so no two reports are alike.
head -c $((2048 * count)) /dev/urandom | split -b 2048 -a 5 -d --additional-suffix=.cal - "$work/f"
cd "$work"
files=(f*.cal)

seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" > /dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

# One warm-up each, then the best of three.
best() {
  "$@" > /dev/null
  local best=""
  for _ in 1 2 3; do
    local t
    t=$(seconds "$@")
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc -l)" = 1 ]; then best=$t; fi
  done
  echo "$best"
}

t_report=$(best "$report" --materials "${files[@]}")
t_od=$(best od -A x -t x1z "${files[@]}")
printf '%-36s %8.3f s %10.0f files/s\n' "trelvane-report --materials" "$t_report" \
  "$(echo "$count / $t_report" | bc -l)"
printf '%-36s %8.3f s %10.0f files/s\n' "od -A x -t x1z" "$t_od" "$(echo "$count / $t_od" | bc -l)"
printf 'od time / trelvane-report time: %.2f\n' "$(echo "$t_od / $t_report" | bc -l)"
