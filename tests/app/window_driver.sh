# Sourced by the tests that drive the real program's windows with xdotool,
# once xvfb.sh has started a display.

# Waits for a visible window whose title matches the regular expression and
# prints its id; fails when none comes up.
window() {
  local id
  id=$(timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1) || true
  [ -n "$id" ] || { echo "no window '$1'" >&2; return 1; }
  echo "$id"
}

# Types a name into the file dialog with the given title and accepts it.
# The dialog's completer may pop up under the typed name and take the first
# Enter; the next one then accepts the dialog.
answer_file_dialog() {
  local title=$1 name=$2 dialog
  dialog=$(window "^$title\$") || return 1
  xdotool windowfocus --sync "$dialog"
  xdotool key ctrl+a
  xdotool type --delay 5 "$name"
  for _ in 1 2 3; do
    xdotool key Return
    for _ in $(seq 20); do
      xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 || return 0
      sleep 0.1
    done
  done
}

# Prints the report view's text, copied through the clipboard. Without a
# window manager the focus does not come back by itself after a dialog; from
# Load, four Tabs reach the report view.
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
