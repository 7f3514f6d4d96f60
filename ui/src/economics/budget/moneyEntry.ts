// The text a producer types into an estimate or actual cell, read as whole dollars, and the form
// a stored figure takes in that cell. The host's ledger reads amounts by the same rules.

// Whole-dollar amounts stay well inside the range a double counts exactly; anything beyond it is
// not an amount the ledger can hold.
const MAX_AMOUNT = 9.0e15;

// Optional sign, digits with an optional fraction (a digit on at least one side of the point),
// optional exponent.
const DECIMAL = /^[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?$/;

/** Half-way cases go toward positive infinity (2.5 → 3, −2.5 → −2). */
function roundHalfUp(value: number): number {
  return Math.floor(value + 0.5);
}

/** "$12,500" → 12500, "12.5k" → 12500, "-3k" → −3000, "$" → 0; an empty text, "—", "-" or
 * anything that is not an amount → null (no value). */
export function parseMoneyEntry(text: string): number | null {
  const trimmed = text.trim();
  if (trimmed === "" || trimmed === "\u2014" || trimmed === "-") return null;
  let rest = trimmed.replace(/[$,\s]/g, "");
  let multiplier = 1;
  if (rest.endsWith("k") || rest.endsWith("K")) {
    rest = rest.slice(0, -1);
    multiplier = 1000;
  }
  if (rest === "") return 0;
  if (!DECIMAL.test(rest)) return null;
  const value = Number(rest) * multiplier;
  if (!Number.isFinite(value)) return null;
  const whole = roundHalfUp(value);
  if (Math.abs(whole) > MAX_AMOUNT) return null;
  return whole === 0 ? 0 : whole;
}

/** Plain digits (a minus sign for negatives, no grouping, no currency sign); empty for no value. */
export function formatMoneyEntry(value: number | null | undefined): string {
  if (value === null || value === undefined || !Number.isFinite(value)) return "";
  const whole = roundHalfUp(value);
  return whole === 0 ? "0" : whole.toFixed(0);
}
