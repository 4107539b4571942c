# Sourced by the tests that drive the real program's windows with xdotool,
# once xvfb.sh has started a display.
#
# Each step waits for what the program shows (a window, the view's text, a
# file) for as long as wait_limit seconds: a busy machine may take long, and
# only a program that never shows it fails.
wait_limit=120

# Runs a command until it succeeds; fails when wait_limit seconds pass first.
wait_for() {
  local end=$((SECONDS + wait_limit))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# Waits for a visible window whose title matches the regular expression and
# prints its id; fails when none comes up. A search fails as a whole when a
# window goes away while it looks at it (BadWindow): it is made anew.
window() {
  local id end=$((SECONDS + wait_limit))
  while [ "$SECONDS" -lt "$end" ]; do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  echo "no window '$1'" >&2
  return 1
}

# Whether a visible window's title matches the regular expression, or
# surely none: a search that failed on a window going away says neither.
window_shown() {
  xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}
window_gone() {
  local out
  out=$(xdotool search --onlyvisible --name "$1" 2>&1) && return 1
  [[ $out != *"X Error"* ]]
}

# Gives the keyboard to a window, by its id.
focus_id() {
  wait_for timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null
}

# Gives the keyboard to the visible window whose title matches the regular
# expression and prints its id. A window that went away between being found
# and being focused (Qt may give a dialog a new window as it comes up) is
# looked for anew.
focus_window() {
  local id end=$((SECONDS + wait_limit))
  while [ "$SECONDS" -lt "$end" ]; do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    if [ -n "$id" ] && timeout 10 xdotool windowfocus --sync "$id" 2>/dev/null; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  echo "no window '$1' to focus" >&2
  return 1
}

# Presses Enter until the dialog with the given title has gone: an Enter may
# be taken by something over the dialog, such as a Qt file dialog's completer
# list. Enter is pressed again only after long, and longer each time: an
# Enter that reached the program's window instead, as a dialog slow to close
# lets it, may press a button there (Load, on Windows).
enter_until_gone() {
  local title=$1 patience=10 end=$((SECONDS + wait_limit)) waited
  while [ "$SECONDS" -lt "$end" ]; do
    xdotool key Return
    for ((waited = 0; waited < patience * 10; waited++)); do
      window_gone "^$title\$" && return 0
      sleep 0.1
    done
    patience=$((patience * 2))
  done
  echo "the dialog '$title' did not close" >&2
  return 1
}

# Accepts the dialog with the given title as it stands, by Enter.
accept_dialog() {
  focus_window "^$1\$" >/dev/null || return 1
  enter_until_gone "$1"
}

# Types a name into the file dialog with the given title and accepts it.
answer_file_dialog() {
  local title=$1 name=$2
  focus_window "^$title\$" >/dev/null || return 1
  xdotool key ctrl+a
  xdotool type --delay 5 "$name"
  enter_until_gone "$title"
}

# Prints the report view's text, copied through the clipboard, once it is the
# expected text, or what it last was when the wait is over. A click into the
# view gives it the keyboard, wherever the focus was.
copy_view() {
  local main=$1 expected=$2 text="" end=$((SECONDS + wait_limit)) waited
  while :; do
    focus_id "$main" || break
    xdotool mousemove --window "$main" 296 120 click 1
    xdotool key ctrl+a ctrl+c
    for ((waited = 0; waited < 20; waited++)); do
      text=$(xclip -o -selection clipboard 2>/dev/null) || text=""
      [ "$text" = "$expected" ] && break 2
      sleep 0.1
    done
    [ "$SECONDS" -lt "$end" ] || break
  done
  printf '%s\n' "$text"
}

# Whether the process has ended.
ended() {
  ! kill -0 "$1" 2>/dev/null
}

# Waits until the program, a child of this shell, has ended and returns its
# exit status; 125 when it does not end.
program_status() {
  local pid=$1 status=0
  wait_for ended "$pid" || { echo "the program did not end" >&2; return 125; }
  wait "$pid" || status=$?
  return "$status"
}
