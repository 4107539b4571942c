#!/usr/bin/env bash
# A private print spooler for the printing tests: cupsd in the foreground with
# its own configuration under DIR, and a queue CAPTURE whose output is the PDF
# file DIR/out/capture.pdf. Nothing under /etc/cups is touched.
#   cups_spooler.sh start DIR [secretive]   starts it (and stops one left from
#                                          before); a secretive spooler refuses
#                                          to list its jobs
#   cups_spooler.sh stop DIR                stops it
# Clients reach it with CUPS_SERVER=DIR/cups.sock.
#
# DIR is a link to a directory of its own under /tmp: the spooler's filters run
# as user lp, who may not reach a build tree below a directory only its owner
# may enter (a checkout in /root or in a mktemp -d directory).
set -euo pipefail
action=$1
link=$(realpath -ms "$2")
kind=${3:-}
prefix=/tmp/trelvane-spooler.

stop() {
  [ -L "$link" ] || return 0
  local dir
  dir=$(readlink "$link")
  # Only ever a directory this script made.
  case "$dir" in "$prefix"*) ;; *) echo "$link does not lead to a spooler" >&2; exit 1 ;; esac
  if [ -f "$dir/cupsd.pid" ]; then
    local pid
    pid=$(cat "$dir/cupsd.pid")
    # Only while the number is still this spooler's: a spooler that a test
    # has killed leaves its number to be given to another program.
    is_cupsd() { [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = cupsd ]; }
    is_cupsd && kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do is_cupsd || break; sleep 0.1; done
    is_cupsd && kill -9 "$pid" 2>/dev/null || true
  fi
  rm -rf "$dir"
  rm -f "$link"
}

start() {
  stop
  rm -rf "$link"
  dir=$(mktemp -d "${prefix}XXXXXX")
  chmod 0755 "$dir"
  mkdir -p "$(dirname "$link")"
  ln -s "$dir" "$link"
  mkdir -p "$dir"/{etc/ppd,spool/tmp,cache,state/certs,log,out}
  chgrp lp "$dir/spool" "$dir/spool/tmp" 2>/dev/null || true
  chmod 0710 "$dir/spool"
  chmod 1770 "$dir/spool/tmp"
  chmod 0777 "$dir/out"
  cat > "$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
FileDevice Yes
SystemGroup root lpadmin
CONF
  cat > "$dir/etc/cupsd.conf" <<CONF
Listen $dir/cups.sock
Browsing No
WebInterface No
LogLevel warn
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
$([ "$kind" = secretive ] && printf '  <Limit Get-Jobs>\n    AuthType Default\n    Require user no-one-at-all\n  </Limit>\n')
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
CONF
  cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" </dev/null >"$dir/log/cupsd.out" 2>&1 &
  echo $! > "$dir/cupsd.pid"
  export CUPS_SERVER="$dir/cups.sock"
  for _ in $(seq 100); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    sleep 0.1
  done
  lpstat -r | grep -q "is running"
  lpadmin -p CAPTURE -E -v "file://$dir/out/capture.pdf" \
    -m lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd -o PageSize=A4 \
    2> >(grep -v "drivers are deprecated" >&2)
  lpadmin -d CAPTURE
}

case "$action" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
