#!/usr/bin/env bash
# Drives the real trelvane.exe under Wine on Xvfb with xdotool, as a user
# would: the splash before the main window, the layout, Load with a typed
# path, the report through the clipboard, the remembered directory in the
# registry, a name that is not found, Done; then a second start in the
# remembered directory, Show Materials and Reload, Compare with..., a drop,
# Print to a private spooler's queue and a queue that refuses jobs, a file
# of any name given on the command line, and the Open dialog after a file
# from a directory longer than the dialog takes.
#   end_to_end_win.sh TRELVANE_EXE REPORT_EXE PROBE_EXE NATIVE_REPORT SAMPLES_DIR
set -euo pipefail
trelvane=$(realpath "$1")
report_exe=$(realpath "$2")
probe=$(realpath "$3")
native_report=$(realpath "$4")
samples=$(realpath "$5")
here=$(dirname "$(realpath "$0")")

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  WINEPREFIX=$work/wine wineserver -k 2>/dev/null || true
  "$here/../printing/cups_spooler.sh" stop "$work/spooler" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/app.log" ] && cat "$work/app.log" >&2
  exit 1
}

source "$here/../support/xvfb.sh"
source "$here/../app/window_driver.sh"
source "$here/wine_driver.sh"
start_xvfb || fail "Xvfb did not start"

# Wine lists the spooler's queues when it starts: the spooler comes first.
"$here/../printing/cups_spooler.sh" start "$work/spooler"
export CUPS_SERVER=$work/spooler/cups.sock
capture=$work/spooler/out/capture.pdf

# A Wine prefix of our own, made while the display is there.
export TZ=UTC LC_ALL=C.UTF-8
start_wine_prefix "$work/wine"

cal_dir=$work/calibration
mkdir -p "$cal_dir"
cal=$cal_dir/route-7-plow.cal
other=$cal_dir/airport-deicer-3.cal
cp "$samples/route-7-plow.cal" "$cal"
cp "$samples/airport-deicer-3.cal" "$other"
touch -d '2009-07-03 14:05:09' "$cal" "$other"
# A path as the Windows programs name it: drive Z: is the Unix root.
# (winepath cuts paths at 260 characters.)
win() { printf 'Z:%s\n' "${1//\//\\}"; }

# The report as trelvane-report gives it, the Linux build's and the Windows
# build's: the same bytes.
expected_report() {
  local native windows argument arguments=()
  native=$("$native_report" "$@")
  for argument in "$@"; do
    if [ "${argument#-}" = "$argument" ]; then arguments+=("$(win "$argument")"); else arguments+=("$argument"); fi
  done
  windows=$(wine "$report_exe" "${arguments[@]}" </dev/null 2>/dev/null)
  [ "$native" = "$windows" ] || fail "trelvane-report.exe differs from the Linux build for $*"
  printf '%s\n' "$native"
}

start() {
  wine "$trelvane" "$@" >"$work/app.log" 2>&1 &
  app_pid=$!
  window '^Dezezuvo Trelvane$' >/dev/null || fail "no splash window"
  if xdotool search --onlyvisible --name '^Trelvane v2\.0$' >/dev/null 2>&1; then
    fail "the main window was shown before the splash was closed"
  fi
  xdotool key Return
  main=$(window '^Trelvane v2\.0$') || fail "no main window after the splash"
}

# Waits until the program has ended and checks that its status is 0.
finish() {
  local status=0
  for _ in $(seq 300); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && fail "the program did not end"
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

# The view shows what is expected, or the test fails saying what.
expect_view() { wait_for_report "$main" "$1" || fail "$2"; }

# The controls of a window as the probe lists them.
layout() { wine "$probe" layout "$1" </dev/null 2>/dev/null | tr -d '\r'; }

# Waits for a message box with the title, checks its text and closes it.
expect_box() {
  local title=$1 text=$2 box
  box=$(window "^$title\$") || fail "no message box '$title' for: $text"
  layout "$title" | grep -qF "\"$text\"" || { layout "$title" >&2; fail "the box '$title' does not say: $text"; }
  xdotool windowfocus --sync "$box" key Return
  for _ in $(seq 100); do xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 || return 0; sleep 0.1; done
  fail "the box '$title' did not close"
}

# Prints the view (Alt+P, the printer set-up dialog taken with Enter) and
# checks the paper: the view's lines, on as many pages as the layout gives
# for the queue. Wine's printer driver hands the pages to the spooler as
# PostScript, whose text comes back with its columns a little off: the lines
# are compared with their runs of spaces squeezed.
print_view_and_check() {
  local shown=$1 setup pages
  rm -f "$capture"
  xdotool windowfocus --sync "$main" key alt+p
  setup=$(window '^Print Setup$') || fail "Print brought up no printer set-up dialog"
  xdotool windowfocus --sync "$setup" key Return
  for _ in $(seq 600); do [ -s "$capture" ] && break; sleep 0.1; done
  [ -s "$capture" ] || fail "nothing came out of the queue"
  squeezed() { sed 's/^ *//; s/ *$//' | tr -s ' ' | grep -v '^$' || true; }
  diff <(squeezed <<<"$shown") <(pdftotext -layout "$capture" - | tr -d '\f' | squeezed) >&2 \
    || fail "the printed lines differ from the view's"
  printf '%s\n' "$shown" >"$work/view.txt"
  pages=$(wine "$probe" pages CAPTURE "$(win "$work/view.txt")" </dev/null 2>/dev/null | tr -d '\r')
  [ "$(pdfinfo "$capture" | awk '/^Pages:/ { print $2 }')" = "$pages" ] \
    || fail "the job does not have the $pages pages of the layout"
}

# --- First start: the splash first, then the main window, laid out in
# pixels as designed.
start
controls=$(layout "Trelvane v2.0")
grep -qx 'window 600 400 client 592 373' <<<"$controls" \
  || { echo "$controls" >&2; fail "the main window is not 600 by 400 with a client area of 592 by 373"; }
for expected in \
  'control 100 TrelvanePanel 0 332 592 41 parent 0 ""' \
  'control 101 TrelvanePanel 0 0 592 332 parent 0 ""' \
  'control 103 Button 4 340 75 25 parent 100 "&Load"' \
  'control 104 Button 92 340 75 25 parent 100 "&Print"' \
  'control 105 Button 512 340 75 25 parent 100 "&Done"' \
  'control 107 Button 392 344 97 17 parent 100 "Show Materials"' \
  'control 102 Edit 5 5 582 322 parent 101 ""'; do
  grep -qxF "$expected" <<<"$controls" || { echo "$controls" >&2; fail "no $expected"; }
done
# The label is sized to its text in the font the system gives.
grep -qE '^control 106 Static 184 346 [0-9]+ [0-9]+ parent 100 "File:"$' <<<"$controls" \
  || { echo "$controls" >&2; fail "no label File: at 184, 14 of the bottom strip"; }

# Widened, the window keeps Done at its distance from the right edge and the
# view fills the width; it cannot be made smaller than it was made.
wine "$probe" resize "Trelvane v2.0" 800 500 </dev/null >/dev/null 2>&1 || fail "the window could not be sized"
controls=$(layout "Trelvane v2.0")
for expected in 'window 800 500 client 792 473' 'control 105 Button 712 440 75 25 parent 100 "&Done"' \
  'control 102 Edit 5 5 782 422 parent 101 ""'; do
  grep -qxF "$expected" <<<"$controls" || { echo "$controls" >&2; fail "widened: no $expected"; }
done
wine "$probe" resize "Trelvane v2.0" 300 200 </dev/null >/dev/null 2>&1 || fail "the window could not be sized"
grep -qx 'window 600 400 client 592 373' <<<"$(layout "Trelvane v2.0")" || fail "the window became smaller than 600 by 400"

# --- Load with a typed path: the report, as trelvane-report gives it.
xdotool windowfocus --sync "$main" key alt+l
answer_file_dialog Open "$(win "$cal")" || fail "Load brought up no Open dialog"
report=$(expected_report "$cal")
[ "$(wc -l <<<"$report")" -eq 106 ] || fail "the report is not 106 lines"
expect_view "$report" "the view differs from trelvane-report"
grep -qF '"File: route-7-plow.cal"' <<<"$(layout "Trelvane v2.0")" || fail "the label does not name the file"
print_view_and_check "$report"
stored=$(wine reg query 'HKCU\Software\Quenlow\Trelvane\directories' /v 'Calibration Directory' </dev/null 2>/dev/null | tr -d '\r')
grep -qF "REG_SZ    $(win "$cal_dir")\\" <<<"$stored" || { echo "$stored" >&2; fail "the directory was not remembered"; }

# --- A name that is not found.
xdotool windowfocus --sync "$main" key alt+l
answer_file_dialog Open "$(win "$cal_dir")\\missing.cal" || fail "Load brought up no Open dialog"
expect_box Error "File <$(win "$cal_dir")\\missing.cal> not found"
grep -qF '"File:"' <<<"$(layout "Trelvane v2.0")" || fail "the label does not read File: after a name not found"

# --- A file shorter than the record: its report, then a warning.
xdotool windowfocus --sync "$main" key alt+l
answer_file_dialog Open "$(win "$other")" || fail "Load brought up no Open dialog"
expect_box Warning "airport-deicer-3.cal: size is 1344 bytes, not 2048: the missing 704 read as zero."
expect_view "$(expected_report "$other")" "the short file's report is not shown"

# --- Done ends the program with status 0.
xdotool windowfocus --sync "$main" key alt+d
finish

# --- A second start opens the dialog in the remembered directory: the bare
# name finds the file. Ctrl+O loads as Alt+L does.
start
xdotool windowfocus --sync "$main" key ctrl+o
answer_file_dialog Open "route-7-plow.cal" || fail "Load brought up no Open dialog"
expect_view "$(expected_report "$cal")" "the second start did not open the dialog in the remembered directory"

# Show Materials counts from the next load: Reload (F5) shows the materials.
# From the view, the check box is the control before it.
xdotool windowfocus --sync "$main"
xdotool key --delay 50 shift+Tab space
grep -q '"File: route-7-plow.cal"' <<<"$(layout "Trelvane v2.0")" || fail "the report went away"
xdotool key F5
with_materials=$(expected_report --materials "$cal")
expect_view "$with_materials" "Reload with Show Materials did not show the materials"
[ "$(wc -l <<<"$with_materials")" -eq 335 ] || fail "the report with materials is not 335 lines"

# --- Compare with... (Ctrl+K): a window of its own; Escape closes it.
xdotool windowfocus --sync "$main" key ctrl+k
answer_file_dialog Open "$(win "$other")" || fail "Ctrl+K brought up no Open dialog"
compare=$(window '^Compare: route-7-plow\.cal – airport-deicer-3\.cal \([0-9]+ differences\)$') \
  || fail "no compare window"
xdotool windowfocus --sync "$compare" key Escape
for _ in $(seq 100); do xdotool search --onlyvisible --name '^Compare: ' >/dev/null 2>&1 || break; sleep 0.1; done
xdotool search --onlyvisible --name '^Compare: ' >/dev/null 2>&1 && fail "Escape did not close the compare window"

# --- Print on the spooler's queue, the report with materials as before
# without.
print_view_and_check "$with_materials"

# A queue that refuses jobs: the Linux program's words, and nothing printed.
# Ctrl+P prints as Alt+P does.
rm -f "$capture"
cupsreject CAPTURE
xdotool windowfocus --sync "$main" key ctrl+p
setup=$(window '^Print Setup$') || fail "Print brought up no printer set-up dialog"
xdotool windowfocus --sync "$setup" key Return
expect_box trelvane "The printer CAPTURE is not accepting jobs."
cupsaccept CAPTURE
[ -e "$capture" ] && fail "a refused job printed"

# --- A file dropped on the window is loaded; it is the short one.
wine "$probe" drop "Trelvane v2.0" "$(win "$other")" </dev/null >/dev/null 2>&1 || fail "the drop could not be made"
expect_box Warning "airport-deicer-3.cal: size is 1344 bytes, not 2048: the missing 704 read as zero."
expect_view "$(expected_report --materials "$other")" "the dropped file was not loaded"
xdotool windowfocus --sync "$main" key alt+d
finish

# --- A file named on the command line, as a double-click names it, of any
# name: loaded once the splash is closed.
unicode="$cal_dir/Маршрут 7.cal"
cp "$cal" "$unicode"
start "$(win "$unicode")"
expect_view "$(expected_report "$unicode")" "the file named on the command line was not loaded"
grep -qF '"File: Маршрут 7.cal"' <<<"$(layout "Trelvane v2.0")" || fail "the label does not name the file"
# Ctrl+Q ends the program as Done does.
xdotool windowfocus --sync "$main" key ctrl+q
finish

# --- A file loaded from a directory too long for the Open dialog: the next
# Load opens the dialog in the nearest directory above it that the dialog
# can open, with "*.cal" in its name box. That one is made as long as the
# dialog takes: with "\*.cal" it is 259 characters. No path that long is
# typed into the dialog, which fails on one under Wine.
long_dir=$cal_dir
for part in 1 2 3; do long_dir+=/a-directory-name-long-enough-that-six-go-past-the-limit-$part; done
fitting=$(win "$long_dir")
long_dir+=/$(printf 'f%.0s' $(seq $((253 - ${#fitting} - 1))))
fitting=$(win "$long_dir")
[ "${#fitting}" -eq 253 ] || fail "the directory the dialog can open is ${#fitting} characters long, not 253"
for part in 5 6; do long_dir+=/a-directory-name-long-enough-that-six-go-past-the-limit-$part; done
mkdir -p "$long_dir"
cp "$cal" "$long_dir/"
start "$(win "$long_dir/route-7-plow.cal")"
expect_view "$(expected_report "$long_dir/route-7-plow.cal")" "the file in the long directory was not loaded"
xdotool windowfocus --sync "$main" key alt+l
open_dialog=$(window '^Open$') || fail "Load brought up no Open dialog"
shown=$(wine "$probe" file-dialog Open </dev/null 2>/dev/null | tr -d '\r')
[ "$shown" = "$(printf 'directory %s\nname *.cal' "$fitting")" ] \
  || { echo "$shown" >&2; fail "the Open dialog is not at the nearest directory it can open, with *.cal"; }
xdotool windowfocus --sync "$open_dialog" key Escape
wait_for window_gone '^Open$' || fail "Escape did not close the Open dialog"
xdotool windowfocus --sync "$main" key alt+d
finish
echo "end to end, Windows: passed"
