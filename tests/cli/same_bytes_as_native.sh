#!/usr/bin/env bash
# Runs the native trelvane-report and the cross-built one over the bundled
# samples and a missing name, and requires the same bytes on standard output
# and standard error and the same exit status.
#   same_bytes_as_native.sh NATIVE_REPORT OTHER_REPORT SAMPLES_DIR [LAUNCHER...]
# LAUNCHER runs OTHER_REPORT, for example wine.
set -euo pipefail
native=$1
other=$2
samples=$3
shift 3

[ -x "$native" ] || { echo "no native trelvane-report at $native: build it first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$samples"/*.cal "$work"/
touch -d @1246629909 "$work"/*.cal  # 2009-07-03 14:05:09 UTC
cd "$work"
files=(*.cal missing.cal)
export TZ=UTC LC_ALL=C

status=0
for options in "--raw --materials" "--raw" "--materials" "" "--format=json --materials"; do
  # shellcheck disable=SC2086 # options are words
  native_status=0 && "$native" $options "${files[@]}" >native.out 2>native.err || native_status=$?
  # shellcheck disable=SC2086
  other_status=0 && "$@" "$other" $options "${files[@]}" >other.out 2>other.err || other_status=$?
  for stream in out err; do
    if ! cmp "native.$stream" "other.$stream"; then
      echo "options '$options': standard $stream differs" >&2
      diff <(od -A d -c "native.$stream") <(od -A d -c "other.$stream") | head -20 >&2 || true
      status=1
    fi
  done
  if [ "$native_status" != "$other_status" ] || [ "$native_status" != 1 ]; then
    echo "options '$options': exit status $native_status and $other_status, expected 1 (missing.cal)" >&2
    status=1
  fi
  [ -s native.out ] || { echo "options '$options': no report written" >&2; status=1; }
done
exit $status
