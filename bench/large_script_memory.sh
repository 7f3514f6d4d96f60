#!/usr/bin/env bash
# Peak memory and time of `orvex-studio analyze FILE --json` on generated screenplays of 1, 5 and
# 16 MB (bench/make_script.mjs: scenes over a dozen recurring locations, so every location group
# holds thousands of scenes). Each run is a whole process measured by /usr/bin/time -v; the
# figure to hold is a peak resident set under 40 times the script's size plus 60 MB.
#   bench/large_script_memory.sh [BINARY] [SIZES_IN_MB...]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BINARY="${1:-$ROOT/build/orvex-studio}"
shift || true
SIZES=("$@")
((${#SIZES[@]})) || SIZES=(1 5 16)
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config"
for mb in "${SIZES[@]}"; do
  script="$tmp/script-${mb}mb.fountain"
  node "$ROOT/bench/make_script.mjs" "$script" --bytes $((mb * 1000 * 1000)) >"$tmp/made"
  scenes="$(awk '{print $2}' "$tmp/made")"
  bytes="$(stat -c %s "$script")"
  /usr/bin/time -v -o "$tmp/time" "$BINARY" analyze "$script" --json >"$tmp/out.json"
  peak_kib="$(awk -F': ' '/Maximum resident set size/ {print $2}' "$tmp/time")"
  wall="$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$tmp/time")"
  out_bytes="$(stat -c %s "$tmp/out.json")"
  awk -v mb="$mb" -v scenes="$scenes" -v bytes="$bytes" -v peak="$peak_kib" -v wall="$wall" \
    -v out="$out_bytes" 'BEGIN {
      peak_mb = peak * 1024 / 1e6; bound = 40 * bytes / 1e6 + 60
      printf "%2d MB script (%d scenes): peak %.0f MB, bound %.0f MB (%s), wall %s, JSON %.0f MB\n",
        mb, scenes, peak_mb, bound, peak_mb < bound ? "within" : "OVER", wall, out / 1e6 }'
done
