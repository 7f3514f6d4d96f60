#!/usr/bin/env bash
# Start-up of the desktop window under Xvfb: time from process start to the interface's first
# painted frame, and resident memory after load (the window process alone, and with WebKit's
# web and network processes). Runs the window RUNS times (default 5) and prints each run and the
# median. The window is the program's own, run by the smoke harness (orvex-studio-smoke, built
# with the tests) that measures it.
#   bench/desktop_startup.sh [BINARY] [RUNS]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BINARY="${1:-$ROOT/build/orvex-studio}"
RUNS="${2:-5}"
SMOKE="$(dirname "$BINARY")/orvex-studio-smoke"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
# Signed in already, so the first frame is the workspace.
"$ROOT/ui/e2e/seed_account.sh" "$home/config"
frames=() rss=() total=() loads=()
for ((i = 1; i <= RUNS; i++)); do
  line="$(HOME="$home" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" XDG_CONFIG_HOME="$home/config" \
    timeout 120 xvfb-run -a -s "-screen 0 1600x1000x24" "$SMOKE" --snapshot "$home/shot.png" \
    2>/dev/null | grep '"event":"bridge"')"
  frame="$(grep -o '"firstFrameMs":[0-9.]*' <<<"$line" | cut -d: -f2)"
  load="$(grep -o '"loadFinishedMs":[0-9.]*' <<<"$line" | cut -d: -f2)"
  kib="$(grep -o '"rssKiB":[0-9]*' <<<"$line" | cut -d: -f2)"
  all="$(grep -o '"rssWithWebProcessesKiB":[0-9]*' <<<"$line" | cut -d: -f2)"
  printf 'run %d: first frame %.0f ms (load finished %.0f ms), window process RSS %d MiB, with web processes %d MiB\n' \
    "$i" "$frame" "$load" $((kib / 1024)) $((all / 1024))
  # Where the time went, from the process's start: the page's navigation start, then the page's
  # own marks (bundle running, session read, first states, first page's code, the frame in the
  # document, the next animation frame) and the painted frame.
  node -e '
    const r = JSON.parse(process.argv[1]);
    const start = r.pageStartMs;
    const parts = [["page navigation starts", start]];
    for (const [name, at] of Object.entries(r.timeline ?? {})) parts.push([name, start + at]);
    parts.sort((a, b) => a[1] - b[1]);
    for (const [name, at] of parts) console.log(`    ${at.toFixed(0).padStart(6)} ms  ${name}`);
  ' "$line"
  frames+=("$frame") loads+=("$load") rss+=("$kib") total+=("$all")
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
printf 'median: first frame %.0f ms, load finished %.0f ms, window process RSS %d MiB, with web processes %d MiB\n' \
  "$(median "${frames[@]}")" "$(median "${loads[@]}")" $(($(median "${rss[@]}") / 1024)) $(($(median "${total[@]}") / 1024))
