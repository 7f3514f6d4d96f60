#!/usr/bin/env bash
# Whole-process comparison on the corpus screenplay: `orvex-studio analyze FILE --json` (the whole
# pipeline, JSON written) against node running the fountain-js package's parse of the same file
# (tokens kept, JSON written). fountain-js is installed into a temporary folder for this run only.
# Prints each run's wall time and peak resident memory and the medians.
#   bench/analyze_vs_fountain_js.sh [BINARY] [RUNS] [SCRIPT]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BINARY="${1:-$ROOT/build/orvex-studio}"
RUNS="${2:-11}"
SCRIPT="${3:-$ROOT/../shared/corpus/big-fish.fountain}"
[[ -f $SCRIPT ]] || { echo "corpus screenplay not available: $SCRIPT" >&2; exit 0; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
(cd "$tmp" && npm init -y >/dev/null && npm install --no-audit --no-fund --loglevel=error fountain-js >/dev/null)
cat >"$tmp/parse.mjs" <<'JS'
import { readFileSync } from "node:fs";
const m = await import("fountain-js");
const Fountain = m.Fountain ?? m.default?.Fountain ?? m.default;
const output = new Fountain().parse(readFileSync(process.argv[2], "utf8"), true);
process.stdout.write(JSON.stringify(output));
JS
export XDG_CONFIG_HOME="$tmp/config"
measure() {  # prints "seconds kib": wall time to the tenth of a millisecond, peak resident memory
  local t0=$EPOCHREALTIME
  /usr/bin/time -f '%M' -o "$tmp/time" "$@" >/dev/null
  local t1=$EPOCHREALTIME
  printf '%s %s\n' "$(awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.4f", b - a}')" "$(cat "$tmp/time")"
}
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
ot=() om=() nt=() nm=()
for ((i = 1; i <= RUNS; i++)); do
  read -r t m < <(measure "$BINARY" analyze "$SCRIPT" --json)
  ot+=("$t") om+=("$m")
  read -r t m < <(measure node "$tmp/parse.mjs" "$SCRIPT")
  nt+=("$t") nm+=("$m")
  printf 'run %d: orvex-studio %ss %d KiB · node fountain-js %ss %d KiB\n' "$i" "${ot[-1]}" "${om[-1]}" "${nt[-1]}" "${nm[-1]}"
done
o="$(median "${ot[@]}")" n="$(median "${nt[@]}")"
printf 'median: orvex-studio analyze --json %ss, peak %d KiB · node fountain-js parse %ss, peak %d KiB · ratio %.2f\n' \
  "$o" "$(median "${om[@]}")" "$n" "$(median "${nm[@]}")" "$(awk -v a="$o" -v b="$n" 'BEGIN {print (b > 0 ? a / b : 0)}')"
