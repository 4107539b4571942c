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

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A display of our own.
source "$(dirname "$0")/../support/xvfb.sh"
start_xvfb || fail "Xvfb did not start"

# A user of our own, so the test touches no real settings.
export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config
export XDG_RUNTIME_DIR=$work/runtime
export TZ=UTC LC_ALL=C
unset QT_QPA_PLATFORM
mkdir -p "$HOME/calibration" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
cal=$HOME/calibration/route-7-plow.cal
cp "$samples/route-7-plow.cal" "$cal"
touch -d '2009-07-03 14:05:09' "$cal"

# Waits for a visible window whose title is exactly the given one.
window() {
  local id
  id=$(timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1) || true
  [ -n "$id" ] || fail "no window '$1'"
  echo "$id"
}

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
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && fail "the program did not end"
  wait "$app_pid" || status=$?
  app_pid=""
  return "$status"
}

# In the main window: Load, type a name into the file dialog, Enter.
load() {
  local main=$1 name=$2
  xdotool windowfocus --sync "$main"
  xdotool key alt+l
  local dialog
  dialog=$(window "Open")
  xdotool windowfocus --sync "$dialog"
  xdotool type --delay 5 "$name"
  # The dialog's completer may pop up under the typed name and take the
  # first Enter; the next one then accepts the dialog.
  for _ in 1 2 3; do
    xdotool key Return
    for _ in $(seq 20); do
      xdotool search --onlyvisible --name '^Open$' >/dev/null 2>&1 || return 0
      sleep 0.1
    done
  done
}

# Copies the report view's text and prints it. Without a window manager the
# focus does not come back by itself after the dialog; from Load, four Tabs
# reach the report view.
copy_view() {
  xdotool windowfocus --sync "$1"
  xdotool key Tab Tab Tab Tab ctrl+a ctrl+c
  # The copy reaches the clipboard when the program has handled the keys,
  # which takes longer on a busy machine.
  local text=""
  for _ in $(seq 50); do
    text=$(xclip -o -selection clipboard 2>/dev/null) && [ -n "$text" ] && break
    sleep 0.1
  done
  printf '%s\n' "$text"
}

expected=$("$report" "$cal")

# --- First start: the splash comes first, the main window only after Enter.
start
window "Dezezuvo Trelvane" >/dev/null
shot splash
if xdotool search --onlyvisible --name '^Trelvane v2.0$' >/dev/null 2>&1; then
  fail "the main window was shown before the splash was closed"
fi
xdotool key Return
main=$(window "Trelvane v2.0")
shot empty-window

load "$main" "$cal"
shot report
shown=$(copy_view "$main")
[ "$shown" = "$expected" ] || { diff <(echo "$expected") <(echo "$shown") >&2; fail "the view differs from trelvane-report"; }
grep -qxF "Calibration%20Directory=$HOME/calibration/" "$XDG_CONFIG_HOME/Quenlow/Trelvane.conf" \
  || fail "the directory was not remembered"

xdotool windowfocus --sync "$main"
xdotool key alt+d
finish || fail "Done ended the program with status $?"

# --- Second start: the file dialog opens in the remembered directory, so the
# bare file name finds the file.
start
window "Dezezuvo Trelvane" >/dev/null
xdotool key Return
main=$(window "Trelvane v2.0")
load "$main" "$(basename "$cal")"
shown=$(copy_view "$main")
[ "$shown" = "$expected" ] || fail "the second start did not open the dialog in the remembered directory"
xdotool windowfocus --sync "$main"
xdotool key alt+d
finish || fail "Done ended the program with status $?"
echo "end to end: passed"
