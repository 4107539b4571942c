# Sourced by the tests that drive real windows. start_xvfb starts Xvfb on the
# first free display from :90 on, waits until it answers and exports DISPLAY;
# its process id is in xvfb_pid, for the caller to stop. Fails when no
# display could be started.
start_xvfb() {
  local n
  for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
      xvfb_pid=$!
      export DISPLAY=":$n"
      for _ in $(seq 100); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
      done
      return 1
    fi
  done
  return 1
}
