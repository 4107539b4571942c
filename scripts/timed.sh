#!/usr/bin/env bash
# Runs a command and then says how long it took, so that a long make target
# shows where its time goes:
#   scripts/timed.sh STEP COMMAND [ARGUMENT...]   ->  "time: STEP 123 s"
set -euo pipefail
step=$1
shift
start=$SECONDS
status=0
"$@" || status=$?
echo "time: $step $((SECONDS - start)) s (exit $status)" >&2
exit "$status"
