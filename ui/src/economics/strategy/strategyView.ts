// Pure view helpers of the Strategy page: headline figures, badges, bar lengths and chart data.

import type {
  FestivalTier,
  ProducerTotals,
  RoiScenario,
  WaterfallStep,
} from "../../lib/generated/records";
import type { BadgeVariant } from "../../shell/ui/Badge";
import { capitalize } from "../stages/stageView";

type Money = (amount: number) => string;

/** "conservative — no festival breakout" → "Conservative — No Festival Breakout". */
export function capitalizeWords(text: string): string {
  return text
    .split(" ")
    .map((word) => capitalize(word))
    .join(" ");
}

/** A marketing phase's share as a whole percentage (0.35 → 35). */
export function sharePercent(share: number): number {
  return Math.round(share * 100);
}

export function tierVariant(tier: FestivalTier): BadgeVariant {
  if (tier === "A") return "default";
  if (tier === "B") return "secondary";
  return "outline";
}

export function multipleBadge(multiple: number | null): { text: string; variant: BadgeVariant } {
  const value = multiple ?? 0;
  return { text: `×${value.toFixed(2)}`, variant: value >= 1 ? "success" : "secondary" };
}

/** Percent length of a scenario's gross bar against the largest gross of the set (at least 1). */
export function grossBarPercent(gross: number, scenarios: readonly RoiScenario[]): number {
  const largest = Math.max(1, ...scenarios.map((s) => s.grossUltimates));
  return Math.max(0, Math.min(100, (gross / largest) * 100));
}

export interface StatCard {
  caption: string;
  figure: string;
  sub?: string;
  accent?: "producer-estimate" | "producer-actual" | "gold";
}

export function statCards(
  hybridTotal: number,
  totals: ProducerTotals,
  roi: { breakEvenUltimate: number; stack: { equity: number; softMoney: number } },
  money: Money,
  delta: Money,
): StatCard[] {
  return [
    { caption: "Hybrid engine", figure: money(hybridTotal) },
    {
      caption: "Producer estimate",
      figure: money(totals.estimateTotal),
      sub:
        totals.estimateVsHybrid === 0
          ? "Aligned with hybrid"
          : `${delta(totals.estimateVsHybrid)} vs hybrid`,
      accent: "producer-estimate",
    },
    {
      caption: "Producer actual",
      figure: totals.actualEntered > 0 ? money(totals.actualTotal) : "—",
      sub: totals.actualEntered > 0 ? `${totals.actualEntered} depts tracked` : "Enter on Budget",
      accent: "producer-actual",
    },
    { caption: "Break-even ultimates", figure: money(roi.breakEvenUltimate), accent: "gold" },
    { caption: "Equity stack", figure: money(roi.stack.equity) },
    { caption: "Soft money", figure: money(roi.stack.softMoney) },
  ];
}

/** One floating bar per recoupment step: it spans from what remains after the step up to what
 * remained before it, below a first bar for the whole gross. */
export interface WaterfallBar {
  stage: string;
  base: number;
  amount: number;
  kind: "gross" | "fees" | "debt" | "equity" | "producer";
}

function stepKind(stage: string, index: number, count: number): WaterfallBar["kind"] {
  if (index === count - 1) return "producer";
  if (stage.startsWith("Senior debt")) return "debt";
  if (stage.startsWith("Equity") || stage.startsWith("Net profits")) return "equity";
  return "fees";
}

export function waterfallBars(gross: number, steps: readonly WaterfallStep[]): WaterfallBar[] {
  return [
    { stage: "Gross ultimates", base: 0, amount: gross, kind: "gross" },
    ...steps.map((step, i) => ({
      stage: step.stage,
      base: step.remaining,
      amount: step.amount,
      kind: stepKind(step.stage, i, steps.length),
    })),
  ];
}

export interface ScenarioBars {
  key: string;
  name: string;
  gross: number;
  equity: number;
  producer: number;
}

/** The three scenarios side by side: gross, equity returned and the producer's net. */
export function scenarioBars(scenarios: readonly RoiScenario[]): ScenarioBars[] {
  return scenarios.map((s) => ({
    key: s.key,
    name: capitalize(s.key),
    gross: s.grossUltimates,
    equity: s.equityReturned,
    producer: s.netProfitToProducer,
  }));
}
