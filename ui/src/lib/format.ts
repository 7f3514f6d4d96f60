// Money as the interface shows it: whole US dollars, en-US grouping.

const dollars = new Intl.NumberFormat("en-US", {
  style: "currency",
  currency: "USD",
  minimumFractionDigits: 0,
  maximumFractionDigits: 0,
});

export function formatMoney(amount: number, compact = false): string {
  if (compact) {
    const magnitude = Math.abs(amount);
    if (magnitude >= 1_000_000) return `$${(amount / 1_000_000).toFixed(2)}M`;
    if (magnitude >= 1_000) return `$${Math.round(amount / 1_000)}k`;
  }
  return dollars.format(amount);
}

/** "—" for no change, else a sign ("+" or the minus sign U+2212) before the magnitude. */
export function formatMoneyDelta(amount: number): string {
  if (amount === 0) return "—";
  return `${amount > 0 ? "+" : "\u2212"}${formatMoney(Math.abs(amount))}`;
}
