#!/usr/bin/env bash
# Starts the program's desktop window under Xvfb with the smoke probe attached (orvex-studio-smoke,
# built beside the program with the tests), waits for the interface to answer "app_info" through
# the page's bridge, checks the content-security policy and the link opener, writes a snapshot of
# the window and checks that shrinking the window stops at its minimum size.
#   desktop_smoke.sh BINARY SNAPSHOT.png
set -uo pipefail
BINARY="$1"
SNAPSHOT="$2"
SMOKE="$(dirname "$BINARY")/orvex-studio-smoke"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
rm -f "$SNAPSHOT"
# A stand-in system browser: web links handed to the system's default handler land in a file.
mkdir -p "$home/data/applications" "$home/config"
# Signed in already: the window opens on the workspace.
"$(dirname "${BASH_SOURCE[0]}")/seed_account.sh" "$home/config"
printf '#!/bin/sh\necho "$1" >> "%s/opened.txt"\n' "$home" >"$home/open-url.sh"
chmod +x "$home/open-url.sh"
cat >"$home/data/applications/orvex-smoke-browser.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Smoke browser
Exec=$home/open-url.sh %u
MimeType=x-scheme-handler/http;x-scheme-handler/https;
NoDisplay=true
DESKTOP
printf '[Default Applications]\nx-scheme-handler/https=orvex-smoke-browser.desktop\nx-scheme-handler/http=orvex-smoke-browser.desktop\n' \
  >"$home/config/mimeapps.list"
# A stand-in answers the save dialog with this path (the probe then saves one CSV export through it).
mkdir -p "$home/exports"
saved="$home/exports/probe-saved.csv"
report="$(HOME="$home" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" XDG_CONFIG_HOME="$home/config" \
  timeout 120 xvfb-run -a -s "-screen 0 1600x1000x24" "$SMOKE" --snapshot "$SNAPSHOT" --save-answer "$saved" 2>"$home/stderr")"
status=$?
echo "$report"
fail() { echo "desktop smoke: $*" >&2; sed 's/^/  stderr: /' "$home/stderr" >&2; exit 1; }
((status == 0)) || fail "the window exited with status $status"
version="$("$BINARY" --version)"
grep -qF "\"appInfo\":\"$version\"" <<<"$report" || fail "app_info did not answer $version"
grep -q '"unknownCommand":"command no_such_command not found"' <<<"$report" || fail "an unknown command was not refused"
grep -q '"path":"/script"' <<<"$report" || fail "the interface did not land on /script"
[[ -s "$SNAPSHOT" ]] || fail "no snapshot written"
grep -q '"event":"shrunk","width":1100,"height":700' <<<"$report" || fail "shrinking the window did not stop at 1100x700"
grep -qF "\"csp\":\"default-src 'self'; img-src 'self' data: blob:; frame-ancestors 'none'; base-uri 'none'; form-action 'none'\"" <<<"$report" ||
  fail "the page did not arrive with the content-security policy"
grep -q '"inlineScriptBlocked":true' <<<"$report" || fail "the content-security policy let an inline script run"
grep -q '"trustedClick":true' <<<"$report" || fail "the host's click did not reach the page as a trusted click"
grep -q '"stayedAfterLinks":true' <<<"$report" || fail "an outside link moved the window"
grep -qF "\"savedExport\":\"$saved\"" <<<"$report" || fail "the native save dialog did not save the export"
[[ "$(od -An -c "$saved" | tr -s ' ')" == " 357 273 277 a , b" ]] || fail "the saved CSV is not the byte-order mark and a,b"
[[ "$(stat -c %a "$saved")" == 600 ]] || fail "the saved export is not private to its owner"
for _ in $(seq 50); do [[ -s "$home/opened.txt" ]] && break; sleep 0.1; done
sleep 0.5
[[ "$(cat "$home/opened.txt" 2>/dev/null)" == "https://example.org/orvex-smoke-trusted" ]] ||
  fail "the link opener did not hand exactly the user's target=_blank link to the system (got: $(cat "$home/opened.txt" 2>/dev/null))"
echo "desktop smoke: ok, snapshot $SNAPSHOT"
