#!/usr/bin/env bash
# Starts the real desktop window under Xvfb, waits for the interface to answer "app_info" through
# the page's bridge, and writes a snapshot of the window.
#   desktop_smoke.sh BINARY SNAPSHOT.png
set -uo pipefail
BINARY="$1"
SNAPSHOT="$2"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
rm -f "$SNAPSHOT"
report="$(HOME="$home" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" XDG_CONFIG_HOME="$home/config" \
  ORVEX_SMOKE_SNAPSHOT="$SNAPSHOT" timeout 120 xvfb-run -a -s "-screen 0 1600x1000x24" "$BINARY" 2>"$home/stderr")"
status=$?
echo "$report"
fail() { echo "desktop smoke: $*" >&2; sed 's/^/  stderr: /' "$home/stderr" >&2; exit 1; }
((status == 0)) || fail "the window exited with status $status"
grep -q '"appInfo":"ORVEX-Studio 0.2.0"' <<<"$report" || fail "app_info did not answer ORVEX-Studio 0.2.0"
grep -q '"unknownCommand":"command no_such_command not found"' <<<"$report" || fail "an unknown command was not refused"
grep -q '"path":"/script"' <<<"$report" || fail "the interface did not land on /script"
[[ -s "$SNAPSHOT" ]] || fail "no snapshot written"
echo "desktop smoke: ok, snapshot $SNAPSHOT"
