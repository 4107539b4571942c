# The frame of an end-to-end test of the Linux program, sourced by the test:
# a work directory, removed at the end with the program and the display
# stopped; fail, which says why and shows the program's output; a display
# (Xvfb) and a user of the test's own, so that no real settings are touched.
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
  [ -f "$work/app.log" ] && cat "$work/app.log" >&2
  exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/window_driver.sh"
start_xvfb || fail "Xvfb did not start"

export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config
export XDG_RUNTIME_DIR=$work/runtime
export TZ=UTC LC_ALL=C
unset QT_QPA_PLATFORM
mkdir -p "$HOME/calibration" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
