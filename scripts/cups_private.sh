# A private CUPS print server for the tests: its own folders under /tmp, loopback only, a
# free port, no authentication, and one raw queue whose printer is a file that every job is
# appended to, as a printer adds to its paper roll; each job's bytes are also kept on their
# own in "<roll>.<job id>", so tests running side by side can tell their jobs apart.
# Sourced by test.sh; exports CUPS_SERVER (which the CUPS library reads),
# POS_TEST_CUPS_QUEUE (the queue) and POS_TEST_CUPS_FILE (the roll).
#
# The device is a small backend of our own rather than a file: URI: the server sends a raw
# job to a file: device only through a filter, and no filter is installed for raw data.

cups_private_start() {
  local cupsd=/usr/sbin/cupsd
  if [ ! -x "$cupsd" ]; then
    echo "CUPS server (cupsd) not found" >&2
    return 1
  fi
  CUPS_PRIVATE_DIR=$(mktemp -d /tmp/pos-cups.XXXXXX)
  local dir=$CUPS_PRIVATE_DIR
  local queue=receipt
  local file="$dir/out/$queue.out"
  mkdir -p "$dir/conf" "$dir/spool/tmp" "$dir/log" "$dir/cache" "$dir/state" "$dir/out" "$dir/bin/backend"
  ln -s /usr/lib/cups/daemon "$dir/bin/daemon"
  ln -s /usr/lib/cups/notifier "$dir/bin/notifier"
  cat >"$dir/bin/backend/roll" <<'BACKEND'
#!/bin/sh
# roll:///path keeps job N's bytes in /path.N and appends them to /path. Without arguments
# it describes itself.
if [ $# -eq 0 ]; then
  echo 'direct roll "Unknown" "Paper roll in a file"'
  exit 0
fi
umask 022
out=${DEVICE_URI#roll://}
if [ -n "$6" ]; then cat "$6" >"$out.$1"; else cat >"$out.$1"; fi || exit 1
cat "$out.$1" >>"$out"
BACKEND
  chmod 755 "$dir/bin/backend/roll"
  : >"$file"
  local port
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])') || return 1

  local user group
  if [ "$(id -u)" -eq 0 ]; then
    # As root the server hands its helper programs to lp: they must reach the folders.
    user=lp
    group=lp
    chmod 755 "$dir"
    chown -R lp:lp "$dir/out"
  else
    user=$(id -un)
    group=$(id -gn)
  fi

  cat >"$dir/conf/cups-files.conf" <<CONF
Printcap $dir/state/printcap
User $user
Group $group
SystemGroup root
ServerRoot $dir/conf
ServerBin $dir/bin
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
CacheDir $dir/cache
StateDir $dir/state
RequestRoot $dir/spool
TempDir $dir/spool/tmp
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
CONF
  cat >"$dir/conf/cupsd.conf" <<CONF
Listen 127.0.0.1:$port
ServerName 127.0.0.1
Browsing Off
LogLevel warn
DefaultAuthType None
PreserveJobHistory Yes
PreserveJobFiles No
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order allow,deny
    Allow from 127.0.0.1
  </Limit>
</Policy>
CONF
  # A queue without a driver is raw: jobs reach the roll byte for byte.
  cat >"$dir/conf/printers.conf" <<CONF
<DefaultPrinter $queue>
Info Receipt printer for tests
DeviceURI roll://$file
State Idle
StateTime 0
Accepting Yes
Shared No
</DefaultPrinter>
CONF
  chmod 600 "$dir/conf/printers.conf"

  "$cupsd" -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
  CUPS_PRIVATE_PID=$!
  local tries
  for tries in $(seq 1 100); do
    if lpstat -h "127.0.0.1:$port" -a "$queue" >/dev/null 2>&1; then
      export CUPS_SERVER=127.0.0.1:$port POS_TEST_CUPS_QUEUE=$queue POS_TEST_CUPS_FILE=$file
      echo "CUPS test server on 127.0.0.1:$port, queue $queue"
      return 0
    fi
    if ! kill -0 "$CUPS_PRIVATE_PID" 2>/dev/null; then
      break
    fi
    sleep 0.1
  done
  echo "CUPS test server did not start" >&2
  cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null
  cups_private_stop
  return 1
}

cups_private_stop() {
  if [ -n "${CUPS_PRIVATE_PID:-}" ]; then
    kill "$CUPS_PRIVATE_PID" 2>/dev/null || true
    wait "$CUPS_PRIVATE_PID" 2>/dev/null || true
    CUPS_PRIVATE_PID=
  fi
  if [ -n "${CUPS_PRIVATE_DIR:-}" ] && [ -d "$CUPS_PRIVATE_DIR" ]; then
    rm -rf "$CUPS_PRIVATE_DIR"
  fi
  CUPS_PRIVATE_DIR=
}
