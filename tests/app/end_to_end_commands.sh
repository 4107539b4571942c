#!/usr/bin/env bash
# Drives the real trelvane binary under Xvfb with xdotool through the
# commands of a day's work: a file named on the command line, Save as PDF,
# Compare with..., and Done while a compare window is open.
#   end_to_end_commands.sh TRELVANE TRELVANE_REPORT SAMPLES_DIR [SCREENSHOT_DIR]
set -euo pipefail
trelvane=$(realpath "$1")
report=$(realpath "$2")
samples=$(realpath "$3")
shots=${4:-}

source "$(dirname "$0")/test_session.sh"
cal=$HOME/calibration/route-7-plow.cal
other=$HOME/calibration/airport-deicer-3.cal
cp "$samples/route-7-plow.cal" "$cal"
cp "$samples/airport-deicer-3.cal" "$other"

# The lines with text of the view, or of a PDF read back at the report
# font's pitch with the margin's indent removed; trailing blanks dropped.
text_lines() {
  sed 's/ *$//' | grep -v '^$' || true
}
pdf_lines() {
  local text indent
  text=$(pdftotext -fixed 6 "$1" - | tr -d '\f' | text_lines)
  indent=$(awk '{ match($0, /^ */); if (min == "" || RLENGTH < min) min = RLENGTH } END { print min + 0 }' <<<"$text")
  sed "s/^ \{$indent\}//" <<<"$text"
}

# --- The file named on the command line, here by a relative name, is loaded
# once the splash is closed, as if chosen with Load.
(cd "$HOME/calibration" && exec "$trelvane" route-7-plow.cal) >"$work/app.log" 2>&1 &
app_pid=$!
window '^Dezezuvo Trelvane$' >/dev/null || fail "no splash window"
focus_window '^Dezezuvo Trelvane$' >/dev/null || fail "the splash took no keyboard"
xdotool key Return
main=$(window '^Trelvane v2.0$') || fail "no main window after the splash"
expected=$("$report" "$cal")
shown=$(copy_view "$main" "$expected")
[ "$shown" = "$expected" ] || { diff <(echo "$expected") <(echo "$shown") >&2; fail "the view differs from trelvane-report FILE"; }
remembered() {
  grep -qxF "Calibration%20Directory=$HOME/calibration/" "$XDG_CONFIG_HOME/Quenlow/Trelvane.conf" 2>/dev/null
}
wait_for remembered || fail "the directory of the file was not remembered"

# --- Save as PDF: the proposed name, the loaded file's with .pdf in the home
# directory, taken with Enter; the PDF reads back as the view's lines. The
# file appears whole, by a rename.
focus_id "$main" || fail "the main window took no keyboard"
xdotool key ctrl+shift+s
accept_dialog 'Save as PDF' || fail "Ctrl+Shift+S brought up no Save as PDF dialog that closed"
wait_for test -f "$HOME/route-7-plow.pdf" || fail "Save as PDF wrote no $HOME/route-7-plow.pdf"
diff <(text_lines <<<"$shown") <(pdf_lines "$HOME/route-7-plow.pdf") >&2 \
  || fail "the saved PDF's lines differ from the view's"

# --- Compare with another truck's file: a window of its own.
focus_id "$main" || fail "the main window took no keyboard"
xdotool key ctrl+k
answer_file_dialog Open "$other" || fail "Ctrl+K brought up no file dialog"
compare=$(window '^Compare: route-7-plow\.cal .* airport-deicer-3\.cal \([0-9]+ differences\)$') \
  || fail "no compare window"
if [ -n "$shots" ]; then
  # Every field, the differing ones marked: the box "Differences only" off.
  xdotool mousemove --window "$compare" 18 19 click 1
  sleep 0.3
  import -window "$compare" "$shots/compare-window.png"
fi

# --- Done ends the program; the compare window does not keep it alive.
focus_id "$main" || fail "the main window took no keyboard"
xdotool key alt+d
status=0
program_status "$app_pid" || status=$?
app_pid=""
[ "$status" -ne 125 ] || fail "the program did not end on Done with a compare window open"
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "end to end, commands: passed"
