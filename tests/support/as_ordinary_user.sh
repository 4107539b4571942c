#!/bin/sh
# Runs a test program as an ordinary user, so that file permissions apply:
#   as_ordinary_user.sh PROGRAM [ARGUMENT]...
# As root it runs a copy of PROGRAM as user nobody from a directory of its own
# under /tmp: that user may not reach a build tree below a directory only its
# owner may enter (a checkout in /root or in a mktemp -d directory). Run by an
# ordinary user it runs PROGRAM itself.
set -eu
program=$1
shift
if [ "$(id -u)" != 0 ]; then
  exec "$program" "$@"
fi
dir=$(mktemp -d /tmp/trelvane-as-user.XXXXXX)
trap 'rm -rf "$dir"' EXIT
chmod 0755 "$dir"
cp "$program" "$dir/"
cd "$dir"  # the build tree may be out of reach as a working directory too
status=0
setpriv --reuid=65534 --regid=65534 --clear-groups "$dir/$(basename "$program")" "$@" || status=$?
exit "$status"
