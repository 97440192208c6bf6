#!/usr/bin/env bash
# with_postgres.sh COMMAND...: runs COMMAND beside a PostgreSQL server of its
# own: a fresh cluster in a temporary folder, owned by an unprivileged user
# (nobody, when run as root), listening on a Unix socket in that folder and
# nowhere else, stopped and removed at the end. COMMAND finds it through
#   BOMO_TEST_POSTGRES   its address (postgresql://board@/postgres?host=DIR)
# and, being a bash script, can stop and start it again with the functions
# pg_stop and pg_start. Exits 77 (skipped) when the server's programs are
# not installed (tools/install-deps board).
set -euo pipefail
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1 || true)
if [[ -z $bin || ! -x $bin/initdb || ! -x $bin/pg_ctl ]]; then
    echo "SKIPPED: no PostgreSQL server is installed here (tools/install-deps board)"
    exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/bomo-pg.XXXXXX")
as=()
if [[ $(id -u) == 0 ]]; then
    chown nobody "$work"
    as=(runuser -u nobody --)
fi
export BOMO_PG_BIN=$bin BOMO_PG_WORK=$work
export BOMO_PG_AS="${as[*]}"

pg_start() {
    $BOMO_PG_AS "$BOMO_PG_BIN/pg_ctl" -D "$BOMO_PG_WORK/data" -l "$BOMO_PG_WORK/server.log" -w -t 60 \
        -o "-c listen_addresses='' -c unix_socket_directories='$BOMO_PG_WORK' -c max_connections=40" \
        start >/dev/null
}
pg_stop() {  # pg_stop [MODE]: fast unless told (immediate: as a crash)
    $BOMO_PG_AS "$BOMO_PG_BIN/pg_ctl" -D "$BOMO_PG_WORK/data" -m "${1:-fast}" -w -t 60 stop >/dev/null
}
export -f pg_start pg_stop

cleanup() {
    pg_stop immediate 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
if ! "${as[@]}" "$bin/initdb" -D "$work/data" -U board --auth=trust -E UTF8 --locale=C.UTF-8 \
    >"$work/initdb.log" 2>&1; then
    cat "$work/initdb.log" >&2
    exit 1
fi
pg_start
export BOMO_TEST_POSTGRES="postgresql://board@/postgres?host=$work"
status=0
"$@" || status=$?
exit $status
