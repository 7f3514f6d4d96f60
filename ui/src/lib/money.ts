// Money as the host writes it. Every figure a page shows comes with the project state as text
// (`moneyTexts`, made by the host's one formatter); the interface only looks the texts up.

import type { MoneyText, MoneyTexts } from "./generated/records";

export interface Money {
  /** "$1,234,567", "−$2,500". */
  money(amount: number): string;
  /** "+$1,234", "−$1,234", "—" for none. */
  delta(amount: number): string;
  /** Axis ticks: "$1.25M", "$350k". */
  compact(amount: number): string;
  budgetTicks: number[];
  roiTicks: number[];
}

function lookup(list: readonly MoneyText[]): (amount: number) => string {
  const byAmount = new Map(list.map((m) => [m.amount, m.text]));
  return (amount) => byAmount.get(Math.round(amount)) ?? "";
}

export function moneyOf(texts: MoneyTexts): Money {
  return {
    money: lookup(texts.plain),
    delta: lookup(texts.delta),
    compact: lookup(texts.compact),
    budgetTicks: texts.budgetTicks,
    roiTicks: texts.roiTicks,
  };
}
