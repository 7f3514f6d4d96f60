#!/usr/bin/env bash
# Interface tests: unit tests (vitest), browser tests against `orvex-studio serve` in headless
# Chromium, and the desktop smoke test under Xvfb. Prints one summary line; non-zero on failure.
set -uo pipefail
UI="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ROOT="$(dirname "$UI")"
BINARY="${1:-$ROOT/build/orvex-studio}"
OUT="$(dirname "$BINARY")"
passed=0
failed=0
names=()

step() {
  local name="$1"; shift
  echo "[ui] $name"
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    names+=("$name")
  fi
}

step "unit tests (vitest)" bash -c "cd '$UI' && npx --no-install vitest run --reporter=dot"
mkdir -p "$OUT/e2e-shots"
step "browser tests (headless Chromium against serve)" \
  env ORVEX_BINARY="$BINARY" ORVEX_E2E_SNAPSHOT="$OUT/browser-shell.png" ORVEX_E2E_SHOTS="$OUT/e2e-shots" \
  node --test --test-concurrency=1 "$UI/e2e/"
step "desktop smoke test (xvfb)" "$UI/e2e/desktop_smoke.sh" "$BINARY" "$OUT/desktop-smoke.png"

if ((failed)); then
  echo "[ui] failed: ${names[*]}"
fi
echo "ui: $passed passed, $failed failed"
((failed == 0))
