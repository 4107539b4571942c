#!/usr/bin/env bash
# Drives the real trelvane binary under Xvfb with xdotool, as a user would:
# splash, main window, Load with a typed path, the report, the remembered
# directory across a restart, and Done.
#   end_to_end.sh TRELVANE TRELVANE_REPORT SAMPLES_DIR [SCREENSHOT_DIR]
set -euo pipefail
trelvane=$1
report=$2
samples=$3
shots=${4:-}

source "$(dirname "$0")/test_session.sh"
cal=$HOME/calibration/route-7-plow.cal
cp "$samples/route-7-plow.cal" "$cal"
touch -d '2009-07-03 14:05:09' "$cal"

shot() {
  [ -n "$shots" ] || return 0
  sleep 0.3
  import -window root "$shots/$1.png"
}

start() {
  "$trelvane" >"$work/app.log" 2>&1 &
  app_pid=$!
}

# Waits until the program has ended and returns its status.
finish() {
  local status=0
  program_status "$app_pid" || status=$?
  app_pid=""
  return "$status"
}

# In the main window: Load, type a name into the file dialog, Enter.
load() {
  focus_id "$1" || fail "the main window took no keyboard"
  xdotool key alt+l
  answer_file_dialog Open "$2" || fail "Load brought up no file dialog that took the name"
}

expected=$("$report" "$cal")

# --- First start: the splash comes first, the main window only after Enter.
start
window '^Dezezuvo Trelvane$' >/dev/null || fail "no splash window"
shot splash
if window_shown '^Trelvane v2.0$'; then
  fail "the main window was shown before the splash was closed"
fi
focus_window '^Dezezuvo Trelvane$' >/dev/null || fail "the splash took no keyboard"
xdotool key Return
main=$(window '^Trelvane v2.0$') || fail "no main window after the splash"
shot empty-window

load "$main" "$cal"
shot report
shown=$(copy_view "$main" "$expected")
[ "$shown" = "$expected" ] || { diff <(echo "$expected") <(echo "$shown") >&2; fail "the view differs from trelvane-report"; }
remembered() {
  grep -qxF "Calibration%20Directory=$HOME/calibration/" "$XDG_CONFIG_HOME/Quenlow/Trelvane.conf" 2>/dev/null
}
wait_for remembered || fail "the directory was not remembered"

focus_id "$main" || fail "the main window took no keyboard"
xdotool key alt+d
finish || fail "Done ended the program with status $?"

# --- Second start: the file dialog opens in the remembered directory, so the
# bare file name finds the file.
start
window '^Dezezuvo Trelvane$' >/dev/null || fail "no splash window at the second start"
focus_window '^Dezezuvo Trelvane$' >/dev/null || fail "the splash took no keyboard"
xdotool key Return
main=$(window '^Trelvane v2.0$') || fail "no main window after the splash"
load "$main" "$(basename "$cal")"
shown=$(copy_view "$main" "$expected")
[ "$shown" = "$expected" ] || fail "the second start did not open the dialog in the remembered directory"
focus_id "$main" || fail "the main window took no keyboard"
xdotool key alt+d
finish || fail "Done ended the program with status $?"
echo "end to end: passed"
