#!/usr/bin/env bash
# The Windows installer in a Wine prefix of its own, on a display of its
# own: a silent install puts the programs, the samples, the licence and a
# Start-menu entry in place and registers the calibration file type, whose
# command opens a file in Trelvane; a silent uninstall removes every file and
# key it made and leaves the user's remembered directory alone.
#   installer_test_win.sh SETUP_EXE PROBE_EXE NATIVE_REPORT SAMPLES_DIR
set -euo pipefail
setup=$(realpath "$1")
probe=$(realpath "$2")
native_report=$(realpath "$3")
samples=$(realpath "$4")
here=$(dirname "$(realpath "$0")")

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  WINEPREFIX=$work/wine wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

source "$here/../support/xvfb.sh"
source "$here/../app/window_driver.sh"
source "$here/wine_driver.sh"
start_xvfb || fail "Xvfb did not start"
export TZ=UTC LC_ALL=C.UTF-8
start_wine_prefix "$work/wine"

query() { wine reg query "$@" </dev/null 2>/dev/null | tr -d '\r'; }
has_key() { wine reg query "$1" </dev/null >/dev/null 2>&1; }
install_dir=$WINEPREFIX/drive_c/Program\ Files/Trelvane
start_menu_entry=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Trelvane.lnk
user_key='HKCU\Software\Quenlow\Trelvane\directories'
prog_id='HKCR\Trelvane.CalibrationFile'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Trelvane'

# --- A silent install.
cp "$setup" "$work/setup.exe"
wine start /wait "$(winepath -w "$work/setup.exe")" /S </dev/null >/dev/null 2>&1
for file in trelvane.exe trelvane-report.exe LICENSE.txt uninstall.exe samples/route-7-plow.cal \
  samples/airport-deicer-3.cal samples/county-tandem-12.cal; do
  [ -f "$install_dir/$file" ] || fail "the installer did not put $file in place"
done
[ -f "$start_menu_entry" ] || fail "no Start-menu entry"
grep -qF 'REG_SZ    Trelvane.CalibrationFile' <<<"$(query 'HKCR\.cal' /ve)" || fail ".cal is not registered"
grep -qF 'REG_SZ    "C:\Program Files\Trelvane\trelvane.exe" "%1"' <<<"$(query "$prog_id\\shell\\open\\command" /ve)" \
  || { query "$prog_id\\shell\\open\\command" /ve >&2; fail "the file type's Open command is not trelvane.exe \"%1\""; }
grep -qF 'REG_SZ    Trelvane' <<<"$(query "$uninstall_key" /v DisplayName)" || fail "not in Add/Remove Programs"

# --- A calibration file opened through its type, as a double-click opens it:
# Trelvane shows its report.
cal=$work/route-7-plow.cal
cp "$samples/route-7-plow.cal" "$cal"
touch -d '2009-07-03 14:05:09' "$cal"
wine start "$(winepath -w "$cal")" </dev/null >"$work/app.log" 2>&1
window '^Dezezuvo Trelvane$' >/dev/null || fail "opening a .cal file did not start Trelvane"
xdotool key Return
main=$(window '^Trelvane v2\.0$') || fail "no main window"
wait_for_report "$main" "$("$native_report" "$cal")" \
  || fail "the installed Trelvane does not show the file's report"
wine "$probe" layout "Trelvane v2.0" </dev/null 2>/dev/null | grep -qF '"File: route-7-plow.cal"' \
  || fail "the label does not name the file"
xdotool windowfocus --sync "$main" key alt+d
for _ in $(seq 100); do xdotool search --onlyvisible --name '^Trelvane v2\.0$' >/dev/null 2>&1 || break; sleep 0.1; done

# The load remembered the file's directory for the user.
remembered=$(query "$user_key" /v 'Calibration Directory')
grep -qF "REG_SZ    $(winepath -w "$work")\\" <<<"$remembered" || fail "the directory was not remembered"

# --- A silent uninstall. The uninstaller runs from a copy of itself and
# returns at once: wait until its work shows.
wine start /wait 'C:\Program Files\Trelvane\uninstall.exe' /S </dev/null >/dev/null 2>&1
for _ in $(seq 300); do
  [ ! -e "$install_dir" ] && ! has_key "$uninstall_key" && break
  sleep 0.1
done
[ -e "$install_dir" ] && fail "the uninstaller left $(find "$install_dir" | head -n 5 | tr '\n' ' ')"
[ -e "$start_menu_entry" ] && fail "the uninstaller left the Start-menu entry"
for key in 'HKCR\.cal' "$prog_id" "$uninstall_key"; do
  has_key "$key" && fail "the uninstaller left $key"
done
[ "$(query "$user_key" /v 'Calibration Directory')" = "$remembered" ] \
  || fail "the uninstaller took the user's remembered directory"
echo "installer, Windows: passed"
