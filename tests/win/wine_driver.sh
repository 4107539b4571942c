# Sourced by the tests that drive Windows programs under Wine on a display
# (xvfb.sh and ../app/window_driver.sh sourced before).

# Makes a Wine prefix of its own in DIR, its server kept running so that the
# programs the test starts share it, and exports the quiet settings: no
# .NET or HTML engine to install, no menu entries or icons written under
# the user's home for the Start-menu entries that installers make, and a
# crash ends a program with an error rather than in a debugger that reports
# success.
start_wine_prefix() {
  export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d;winemenubuilder.exe=d"
  mkdir -p "$WINEPREFIX"
  wineserver -p </dev/null >/dev/null 2>&1
  wine cmd /c exit </dev/null >/dev/null 2>&1
}

# Prints the text of the report view of the main window WINDOW: a click
# into the view, Ctrl+A and Ctrl+C, and the clipboard read once the copy has
# reached it. The focus stays in the view.
report_view_text() {
  local text=""
  # xclip stays behind to serve the selection: it must not hold the output
  # of the command substitution this runs in.
  : | xclip -selection clipboard >/dev/null 2>&1
  xdotool windowfocus --sync "$1" mousemove --window "$1" 300 150 click 1
  xdotool key ctrl+a ctrl+c
  for _ in $(seq 50); do
    text=$(xclip -o -selection clipboard 2>/dev/null) && [ -n "$text" ] && break
    sleep 0.1
  done
  printf '%s\n' "$text"
}

# Waits until the report view of WINDOW shows EXPECTED; a slow machine may
# take a while to show it. Fails with a diff.
wait_for_report() {
  local window=$1 expected=$2 shown=""
  for _ in $(seq 20); do
    shown=$(report_view_text "$window")
    [ "$shown" = "$expected" ] && return 0
    sleep 0.5
  done
  diff <(printf '%s\n' "$expected") <(printf '%s\n' "$shown") >&2 | head -20
  return 1
}
