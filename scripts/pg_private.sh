# A private PostgreSQL server for the tests: its own data folder, loopback only,
# a free port, the C collation (so text orders as on SQLite), citext installed.
# Tests and benchmarks make company schemas of some 150 tables and their indexes (each
# test its own database, copied from ones made once), and every table and index is a lock
# held to the end of its transaction: with many at once the default lock table (64 a
# connection) ran out ("out of shared memory").
# Sourced by test.sh and by the benchmarks' runner; exports POS_TEST_PG_*.

pg_private_start() {
  local bindir
  bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  if [ -z "$bindir" ]; then
    echo "PostgreSQL server binaries not found" >&2
    return 1
  fi
  PG_PRIVATE_DIR=$(mktemp -d /tmp/pos-pg.XXXXXX)
  local port=$(( 20000 + RANDOM % 20000 ))
  local runas=()
  if [ "$(id -u)" -eq 0 ]; then
    # The server refuses to run as root: hand the folder to the postgres account.
    chown postgres "$PG_PRIVATE_DIR"
    chmod 700 "$PG_PRIVATE_DIR"
    runas=(runuser -u postgres --)
  fi
  PG_PRIVATE_RUN=("${runas[@]}" "$bindir/pg_ctl" -D "$PG_PRIVATE_DIR/data")
  "${runas[@]}" "$bindir/initdb" -D "$PG_PRIVATE_DIR/data" -U postgres -A trust \
      --locale=C -E UTF8 >"$PG_PRIVATE_DIR/initdb.log" 2>&1 || { cat "$PG_PRIVATE_DIR/initdb.log" >&2; return 1; }
  "${PG_PRIVATE_RUN[@]}" -w -l "$PG_PRIVATE_DIR/server.log" \
      -o "-c listen_addresses=127.0.0.1 -p $port -k $PG_PRIVATE_DIR -c max_connections=200 -c fsync=off -c max_locks_per_transaction=1024" \
      start >/dev/null || { cat "$PG_PRIVATE_DIR/server.log" >&2; return 1; }
  "$bindir/psql" -h 127.0.0.1 -p "$port" -U postgres -d postgres -v ON_ERROR_STOP=1 -q \
      -c "CREATE DATABASE postest TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'" || return 1
  "$bindir/psql" -h 127.0.0.1 -p "$port" -U postgres -d postest -v ON_ERROR_STOP=1 -q \
      -c "CREATE EXTENSION IF NOT EXISTS citext" || return 1
  export POS_TEST_PG_HOST=127.0.0.1 POS_TEST_PG_PORT=$port POS_TEST_PG_DB=postest POS_TEST_PG_USER=postgres
  echo "PostgreSQL test server on 127.0.0.1:$port"
}

pg_private_stop() {
  if [ -n "${PG_PRIVATE_DIR:-}" ] && [ -d "$PG_PRIVATE_DIR" ]; then
    "${PG_PRIVATE_RUN[@]}" -m fast stop >/dev/null 2>&1 || true
    rm -rf "$PG_PRIVATE_DIR"
  fi
}
