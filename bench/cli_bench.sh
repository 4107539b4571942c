#!/usr/bin/env bash
# Times trelvane-report over 10,000 calibration files in one call, against
# the floor: a plain C loop that stats, opens, reads and closes each file and
# writes its bytes (bench/file_read_floor.c). Each command runs seven times
# after a warm-up, each time right after a run of the floor, so that both see
# the same machine state; printed are the median CPU time (user + sys) and
# wall time of each, and its median CPU time as a multiple of the floor's.
# Then the ratios the export and comparison are held to, from the medians:
# CSV against the text report, and --diff against the text reports with
# materials (the comparison always includes them), on random files (nearly
# every field differs) and on a fleet of copies of one sample with a few
# values changed.
#   bench/cli_bench.sh path/to/trelvane-report [count] [path/to/file_read_floor]
set -euo pipefail
report=$(realpath "$1")
count=${2:-10000}
floor=$(realpath "${3:-$(dirname "$report")/../bench/file_read_floor}")
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Distinct contents, so no two reports are alike.
mkdir "$work/random" "$work/fleet"
head -c $((2048 * count)) /dev/urandom | split -b 2048 -a 5 -d --additional-suffix=.cal - "$work/random/f"
head -c 2048 /dev/urandom > "$work/random/reference.cal"
# A fleet: the sample with its truck number, blast seconds and the spinner's
# maximum trim PWM changed.
cp "$here/samples/route-7-plow.cal" "$work/fleet/reference.cal"
perl -e '
  my ($reference, $count) = @ARGV;
  open(my $in, "<:raw", $reference) or die; local $/; my $bytes = <$in>; close $in;
  for my $n (0 .. $count - 1) {
    my $b = $bytes;
    substr($b, 0x0B + 8, 5) = sprintf("%05d", $n);
    substr($b, 0x28, 1) = chr($n % 7 + 5);
    substr($b, 0x8C, 2) = pack("v", 800 + $n % 100);
    open(my $out, ">:raw", sprintf("f%05d.cal", $n)) or die; print $out $b; close $out;
  }' "$work/fleet/reference.cal" "$count"
mv f?????.cal "$work/fleet/"

# "cpu wall" in seconds of one run over the files of the current directory.
times_of() {
  local TIMEFORMAT='%U %S %R'
  local u s r
  read -r u s r < <({ time "$@" f*.cal > /dev/null; } 2>&1)
  echo "$(echo "$u + $s" | bc -l) $r"
}

median() { printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"; }

declare -A medianCpu
printf '%s files, median of 7, each run after a run of the floor\n' "$count"
# row NAME DIRECTORY COMMAND...
row() {
  local name=$1 directory=$2
  shift 2
  cd "$work/$directory"
  "$floor" f*.cal > /dev/null
  "$@" f*.cal > /dev/null || true
  local floors=() cpus=() walls=() c w
  for _ in 1 2 3 4 5 6 7; do
    read -r c w < <(times_of "$floor")
    floors+=("$c")
    read -r c w < <(times_of "$@" || true)
    cpus+=("$c")
    walls+=("$w")
  done
  local floorCpu cpu wall
  floorCpu=$(median "${floors[@]}")
  cpu=$(median "${cpus[@]}")
  wall=$(median "${walls[@]}")
  medianCpu[$name]=$cpu
  printf '%-36s cpu %7.3f s  wall %7.3f s  %8.0f files/s  floor cpu %6.3f s  x %5.2f\n' \
    "$name" "$cpu" "$wall" "$(echo "$count / $wall" | bc -l)" "$floorCpu" \
    "$(echo "$cpu / $floorCpu" | bc -l)"
}
row "--materials" random "$report" --materials
row "--raw --materials" random "$report" --raw --materials
row "(text)" random "$report"
row "--raw" random "$report" --raw
row "--format csv" random "$report" --format csv
row "--format csv --materials" random "$report" --format csv --materials
row "--format json --materials" random "$report" --format json --materials
row "--diff (random files)" random "$report" --diff reference.cal
row "--materials (fleet)" fleet "$report" --materials
row "--diff (fleet)" fleet "$report" --diff reference.cal
row "od -A x -t x1z" random od -A x -t x1z

ratio() { printf '%-52s x %5.2f\n' "$1 / $2" "$(echo "${medianCpu[$1]} / ${medianCpu[$2]}" | bc -l)"; }
echo "CPU time ratios (medians):"
ratio "--format csv" "(text)"
ratio "--format csv --materials" "--materials"
ratio "--diff (random files)" "--materials"
ratio "--diff (fleet)" "--materials (fleet)"
