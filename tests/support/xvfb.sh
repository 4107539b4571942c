# Sourced by the tests that drive real windows. start_xvfb starts Xvfb on a
# display the server itself picks as free (-displayfd), so tests that start at
# the same time never share one, waits until it answers and exports DISPLAY;
# its process id is in xvfb_pid, for the caller to stop. Fails when no
# display could be started. -noreset: by default the server resets when its
# last client leaves, and a program started while it resets (the second
# start of a test, after the first has ended) cannot connect.
start_xvfb() {
  local number_file n
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  # The server writes its display's number once it accepts connections.
  for _ in $(seq 100); do
    n=$(head -n 1 "$number_file")
    if [ -n "$n" ]; then
      rm -f "$number_file"
      export DISPLAY=":$n"
      xdpyinfo >/dev/null 2>&1 && return 0
      return 1
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$number_file"
  return 1
}
