#!/usr/bin/env bash
# The exe installer in a Wine prefix of its own, on a display of its own, run
# as an administrator and a user run it:
# - a silent install: the programs (with their version resources), the
#   samples, the licence, a Start-menu entry, App Paths, the Add/Remove entry
#   with its install date, and the calibration file type, whose command opens
#   a file in Trelvane;
# - with Trelvane running: a silent reinstall stops with status 2 and an
#   interactive one is cancelled, both changing nothing; an uninstall run in
#   place stops with status 2, and an interactive one goes on once Trelvane
#   has ended and Retry is pressed;
# - a reinstall into another directory removes the first copy; the PATH
#   entry is added on request and taken off again, and only it;
# - another program's .cal default is kept, a stale one is taken and given
#   back, across an upgrade from an older version built here, after which
#   that older version is refused;
# - the association left out (/NOASSOC); a per-user install (/CurrentUser)
#   that writes nothing under HKLM;
# - every uninstall removes all it made and leaves the user's remembered
#   directory alone.
#   installer_test_win.sh SETUP_EXE PROBE_EXE NATIVE_REPORT SAMPLES_DIR STAGE_DIR HELPER_EXE
set -euo pipefail
setup=$(realpath "$1")
probe=$(realpath "$2")
native_report=$(realpath "$3")
samples=$(realpath "$4")
stage=$(realpath "$5")
helper=$(realpath "$6")
here=$(dirname "$(realpath "$0")")
packaging=$(realpath "$here/../../packaging/windows")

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
# The data of a value (the key's default when NAME is empty).
value() {
  local name=(/v "$2")
  [ -n "$2" ] || name=(/ve)
  query "$1" "${name[@]}" | sed -n 's/^    .*    REG_[A-Z_]*    \{0,1\}//p' | head -n 1
}
has_value() { query "$1" /v "$2" | grep -q "^    $2    "; }

program_files=$WINEPREFIX/drive_c/Program\ Files/Trelvane
start_menu_entry=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Trelvane.lnk
user_key='HKCU\Software\Quenlow\Trelvane\directories'
classes='HKLM\Software\Classes'
prog_id="$classes\\Trelvane.CalibrationFile"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Trelvane'
app_paths='HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths'
environment='HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment'
setup_window='^Trelvane 2\.0\.0 Setup ?$'
uninstall_window='^Trelvane 2\.0\.0 Uninstall ?$'

# A silent run of an installer; its status.
silent_setup() {
  local installer=$1
  shift
  wine "$installer" /S "$@" </dev/null >/dev/null 2>&1
}

# The silent uninstall that Add/Remove Programs runs (QuietUninstallString of
# the entry KEY), and the wait for it: the uninstaller returns at once and
# works on from a copy of itself.
silent_uninstall() {
  local key=$1 directory=$2 command program
  command=$(value "$key" QuietUninstallString)
  program=$(sed -n 's/^"\([^"]*\)".*/\1/p' <<<"$command")
  read -r -a arguments <<<"${command#*\" }"
  wine "$program" "${arguments[@]}" </dev/null >/dev/null 2>&1
  wait_for eval '! has_key "$key" && [ ! -e "$directory" ]' \
    || fail "the uninstaller left $key or $(find "$directory" | head -n 5 | tr '\n' ' ')"
}

# What an install consists of, to tell that a refused run changed nothing.
install_state() {
  local directory=$1
  shift
  (cd "$directory" && find . -type f -exec sha256sum {} + | LC_ALL=C sort)
  for key in "$@"; do query "$key" /s; done
}

# Presses Enter in the window WINDOW (an installer's page) until the installer
# shows a message box of the title TITLE, and prints the box's id.
enter_until_box() {
  local window=$1 title=$2 box end=$((SECONDS + wait_limit))
  while [ "$SECONDS" -lt "$end" ]; do
    box=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | grep -vx "$window" | head -n 1) || true
    if [ -n "$box" ]; then
      echo "$box"
      return 0
    fi
    focus_id "$window" && xdotool key Return
    for _ in $(seq 30); do
      xdotool search --onlyvisible --name "$title" 2>/dev/null | grep -qvx "$window" && break
      sleep 0.1
    done
  done
  echo "no message box '$title'" >&2
  return 1
}

# The starting point for the user's settings: nothing installed ever
# touches them.
wine reg add "$user_key" /v 'Calibration Directory' /t REG_SZ /d 'C:\users\' /f </dev/null >/dev/null 2>&1
remembered=$(query "$user_key" /v 'Calibration Directory')
path_before=$(value "$environment" Path)
[ -n "$path_before" ] || fail "no PATH to start from"
assert_user_settings_kept() {
  [ "$(query "$user_key" /v 'Calibration Directory')" = "$remembered" ] \
    || fail "the user's remembered directory changed"
}

# --- A silent install.
silent_setup "$setup" || fail "the silent install failed"
for file in trelvane.exe trelvane-report.exe LICENSE.txt uninstall.exe samples/route-7-plow.cal \
  samples/airport-deicer-3.cal samples/county-tandem-12.cal; do
  [ -f "$program_files/$file" ] || fail "the installer did not put $file in place"
done
[ -f "$start_menu_entry" ] || fail "no Start-menu entry"
[ "$(value "$classes\\.cal" '')" = Trelvane.CalibrationFile ] || fail ".cal is not registered"
has_value "$classes\\.cal\\OpenWithProgids" Trelvane.CalibrationFile || fail "not in .cal's OpenWithProgids"
[ "$(value "$prog_id\\shell\\open\\command" '')" = '"C:\Program Files\Trelvane\trelvane.exe" "%1"' ] \
  || fail "the file type's Open command is not trelvane.exe \"%1\""
[ "$(value "$uninstall_key" DisplayName)" = Trelvane ] || fail "not in Add/Remove Programs"
[[ $(value "$uninstall_key" InstallDate) =~ ^20[0-9]{6}$ ]] || fail "no install date"
for program in trelvane.exe trelvane-report.exe; do
  [ "$(value "$app_paths\\$program" '')" = "C:\\Program Files\\Trelvane\\$program" ] \
    && [ "$(value "$app_paths\\$program" Path)" = 'C:\Program Files\Trelvane' ] \
    || fail "no App Paths entry for $program"
done
[ "$(value "$environment" Path)" = "$path_before" ] || fail "the PATH changed without /PATH"
resources() { wine "$probe" resources "$(winepath -w "$1")" </dev/null 2>/dev/null | tr -d '\r'; }
report_resources=$(resources "$program_files/trelvane-report.exe")
for expected in 'FileDescription: Trelvane calibration report command' 'ProductVersion: 2.0.0' \
  'icon: yes' '>UTF-8</activeCodePage>' '>true</longPathAware>'; do
  grep -qF "$expected" <<<"$report_resources" || fail "trelvane-report.exe lacks $expected"
done
grep -qx 'FileDescription: Trelvane 2.0.0 uninstaller' <<<"$(resources "$program_files/uninstall.exe")" \
  || fail "the uninstaller does not describe itself as the uninstaller"
grep -qx 'FileDescription: Trelvane 2.0.0 setup' <<<"$(resources "$setup")" \
  || fail "the installer does not describe itself as the setup"

# --- A calibration file opened through its type, as a double-click opens it:
# Trelvane shows its report, and runs on.
cal=$work/route-7-plow.cal
cp "$samples/route-7-plow.cal" "$cal"
touch -d '2009-07-03 14:05:09' "$cal"
wine start "$(winepath -w "$cal")" </dev/null >"$work/app.log" 2>&1
window '^Dezezuvo Trelvane$' >/dev/null || fail "opening a .cal file did not start Trelvane"
xdotool key Return
main=$(window '^Trelvane v2\.0$') || fail "no main window"
wait_for_report "$main" "$("$native_report" "$cal")" \
  || fail "the installed Trelvane does not show the file's report"

# --- With Trelvane running, an install changes nothing: silently it stops
# with status 2, interactively the user is asked and cancels.
keys=("$uninstall_key" "$classes\\.cal" "$prog_id" "$app_paths\\trelvane.exe")
before=$(install_state "$program_files" "${keys[@]}")
status=0
silent_setup "$setup" || status=$?
[ "$status" -eq 2 ] || fail "a silent install over a running Trelvane ended with status $status, not 2"
[ "$(install_state "$program_files" "${keys[@]}")" = "$before" ] \
  || fail "a silent install over a running Trelvane changed the install"
wine "$setup" </dev/null >/dev/null 2>&1 &
setup_pid=$!
installer=$(window "$setup_window") || fail "the installer's window did not come up"
box=$(enter_until_box "$installer" "$setup_window") || fail "the installer did not ask to close Trelvane"
focus_id "$box" && xdotool key Escape
wait_for window_gone "^Trelvane 2\.0\.0 Setup$" || fail "Cancel did not close the question"
focus_id "$installer" && xdotool key Escape
status=0
program_status "$setup_pid" || status=$?
[ "$status" -eq 2 ] || fail "the cancelled install ended with status $status, not 2"
[ "$(install_state "$program_files" "${keys[@]}")" = "$before" ] \
  || fail "a cancelled install over a running Trelvane changed the install"

# Done ends Trelvane; the load remembered the file's directory.
focus_id "$main" && xdotool key alt+d
wait_for window_gone '^Trelvane v2\.0$' || fail "Done did not end Trelvane"
remembered=$(query "$user_key" /v 'Calibration Directory')
grep -qF "REG_SZ    $(winepath -w "$work")\\" <<<"$remembered" || fail "the directory was not remembered"

# --- A reinstall into another directory, with the PATH: the first copy goes.
other='C:\Apps\Trelvane'
other_files=$WINEPREFIX/drive_c/Apps/Trelvane
silent_setup "$setup" /PATH "/D=$other" || fail "the reinstall into $other failed"
[ -e "$program_files" ] && fail "the reinstall left $(find "$program_files" | head -n 5 | tr '\n' ' ')"
[ -f "$other_files/trelvane.exe" ] || fail "the reinstall put no trelvane.exe into $other"
[ "$(value "$uninstall_key" InstallLocation)" = "$other" ] || fail "Add/Remove Programs does not name $other"
[ "$(value "$prog_id\\shell\\open\\command" '')" = "\"$other\\trelvane.exe\" \"%1\"" ] \
  || fail "the file type does not open $other\\trelvane.exe"
[ "$(value "$app_paths\\trelvane-report.exe" '')" = "$other\\trelvane-report.exe" ] \
  || fail "App Paths do not name $other"
[ "$(value "$environment" Path)" = "$path_before;$other" ] || fail "$other is not on the PATH"
[ "$(wine cmd /c trelvane-report --version </dev/null 2>/dev/null | tr -d '\r' | head -n 1)" \
  = "trelvane-report 2.0.0" ] || fail "cmd does not find trelvane-report on the PATH"

# --- With Trelvane running from there, an uninstall changes nothing: run in
# place it stops with status 2; interactively it asks, and goes on with
# Retry once Trelvane has ended.
wine "$other\\trelvane.exe" </dev/null >>"$work/app.log" 2>&1 &
app_pid=$!
window '^Dezezuvo Trelvane$' >/dev/null || fail "Trelvane did not start from $other"
keys=("$uninstall_key" "$classes\\.cal" "$prog_id" "$app_paths\\trelvane.exe" "$environment")
before=$(install_state "$other_files" "${keys[@]}")
status=0
wine "$other\\uninstall.exe" /S "_?=$other" </dev/null >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "an uninstall of a running Trelvane ended with status $status, not 2"
[ "$(install_state "$other_files" "${keys[@]}")" = "$before" ] \
  || fail "an uninstall of a running Trelvane changed the install"
wine "$other\\uninstall.exe" </dev/null >/dev/null 2>&1
uninstaller=$(window "$uninstall_window") || fail "the uninstaller's window did not come up"
box=$(enter_until_box "$uninstaller" "$uninstall_window") || fail "the uninstaller did not ask to close Trelvane"
kill "$app_pid"
program_status "$app_pid" || true
focus_id "$box" && xdotool key Return
wait_for eval '! has_key "$uninstall_key" && [ ! -e "$other_files" ]' \
  || fail "the uninstall after Retry left $other or its entry"
focus_id "$uninstaller" && xdotool key Return
wait_for window_gone "$uninstall_window" || fail "the uninstaller did not close"
[ -e "$start_menu_entry" ] && fail "the uninstaller left the Start-menu entry"
for key in "$classes\\.cal" "$prog_id" "$app_paths\\trelvane.exe" "$app_paths\\trelvane-report.exe"; do
  has_key "$key" && fail "the uninstaller left $key"
done
[ "$(value "$environment" Path)" = "$path_before" ] || fail "the uninstaller did not give the PATH back"
assert_user_settings_kept

# --- Another program's .cal default stays, and its OpenWithProgids entry.
wine reg add "$classes\\.cal" /ve /d Other.CalFile /f </dev/null >/dev/null 2>&1
wine reg add "$classes\\.cal\\OpenWithProgids" /v Other.CalFile /t REG_NONE /f </dev/null >/dev/null 2>&1
wine reg add "$classes\\Other.CalFile\\shell\\open\\command" /ve /d 'other.exe "%1"' /f </dev/null >/dev/null 2>&1
foreign=$(query "$classes\\.cal" /s)
silent_setup "$setup" || fail "the install beside another program's .cal failed"
[ "$(value "$classes\\.cal" '')" = Other.CalFile ] || fail "the installer took another program's .cal"
has_value "$classes\\.cal\\OpenWithProgids" Trelvane.CalibrationFile \
  && has_value "$classes\\.cal\\OpenWithProgids" Other.CalFile \
  || fail "OpenWithProgids does not list both programs"
silent_uninstall "$uninstall_key" "$program_files"
[ "$(query "$classes\\.cal" /s)" = "$foreign" ] || fail "the uninstaller changed the other program's .cal"
has_key "$prog_id" && fail "the uninstaller left $prog_id"
wine reg delete "$classes\\.cal" /f </dev/null >/dev/null 2>&1
wine reg delete "$classes\\Other.CalFile" /f </dev/null >/dev/null 2>&1

# --- A stale default (a file type that is gone) is taken and given back,
# across an upgrade from an older version, which then is refused.
wine reg add "$classes\\.cal" /ve /d Gone.CalFile /f </dev/null >/dev/null 2>&1
cp -r "$stage" "$work/stage-1.9.0"
cp "$samples/route-7-plow.cal" "$work/stage-1.9.0/samples/only-in-1.9.0.cal"
"$packaging/make_installer.sh" 1.9.0 "$work/stage-1.9.0" "$helper" "$work/setup-1.9.0.exe" \
  || fail "no 1.9.0 installer"
silent_setup "$work/setup-1.9.0.exe" || fail "the 1.9.0 install failed"
[ "$(value "$classes\\.cal" '')" = Trelvane.CalibrationFile ] || fail "the stale .cal default was not taken"
silent_setup "$setup" || fail "the upgrade from 1.9.0 failed"
[ "$(value "$uninstall_key" DisplayVersion)" = 2.0.0 ] || fail "the upgrade did not register 2.0.0"
[ -e "$program_files/samples/only-in-1.9.0.cal" ] && fail "the upgrade left a file of 1.9.0"
[ "$(value "$classes\\.cal" '')" = Trelvane.CalibrationFile ] || fail "the upgrade lost the .cal default"
before=$(install_state "$program_files" "$uninstall_key" "$classes\\.cal")
status=0
silent_setup "$work/setup-1.9.0.exe" || status=$?
[ "$status" -eq 2 ] || fail "1.9.0 over 2.0.0 ended with status $status, not 2"
[ "$(install_state "$program_files" "$uninstall_key" "$classes\\.cal")" = "$before" ] \
  || fail "1.9.0 over 2.0.0 changed the install"
silent_uninstall "$uninstall_key" "$program_files"
[ "$(value "$classes\\.cal" '')" = Gone.CalFile ] || fail "the uninstaller did not give back the .cal default"
wine reg delete "$classes\\.cal" /f </dev/null >/dev/null 2>&1

# --- The association left out.
silent_setup "$setup" /NOASSOC || fail "the install without the association failed"
[ -f "$program_files/trelvane.exe" ] || fail "the install without the association put no files"
for key in "$classes\\.cal" "$prog_id"; do
  has_key "$key" && fail "/NOASSOC wrote $key"
done
silent_uninstall "$uninstall_key" "$program_files"

# --- A per-user install, as a user without administrator rights makes it:
# nothing under HKLM changes.
machine_before=$(query HKLM\\Software /s; query "$environment")
silent_setup "$setup" /CurrentUser || fail "the per-user install failed"
user_files=$(winepath -u "$(wine cmd /c echo '%LOCALAPPDATA%' </dev/null 2>/dev/null | tr -d '\r')")/Programs/Trelvane
[ -f "$user_files/trelvane.exe" ] || fail "the per-user install put no trelvane.exe into $user_files"
user_uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Trelvane'
[ "$(value "$user_uninstall_key" DisplayName)" = Trelvane ] || fail "no per-user Add/Remove entry"
[ "$(value 'HKCU\Software\Classes\Trelvane.CalibrationFile\shell\open\command' '')" \
  = "\"$(winepath -w "$user_files")\\trelvane.exe\" \"%1\"" ] || fail "no per-user file type"
has_key 'HKCU\Software\Microsoft\Windows\CurrentVersion\App Paths\trelvane-report.exe' \
  || fail "no per-user App Paths"
[ "$(query HKLM\\Software /s; query "$environment")" = "$machine_before" ] \
  || fail "the per-user install wrote under HKLM"
silent_uninstall "$user_uninstall_key" "$user_files"
has_key 'HKCU\Software\Classes\Trelvane.CalibrationFile' && fail "the per-user uninstall left the file type"
[ "$(query HKLM\\Software /s; query "$environment")" = "$machine_before" ] \
  || fail "the per-user uninstall wrote under HKLM"
assert_user_settings_kept
echo "installer, Windows: passed"
