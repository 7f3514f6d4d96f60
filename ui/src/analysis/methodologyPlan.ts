// How the methodology pages read a scene plan.

import type { Methodology, ScenePlan } from "../lib/generated/records";

export const METHODOLOGY_ORDER: readonly Methodology[] = [
  "PRACTICAL",
  "VOLUME",
  "HYBRID",
  "AI_ASSIST",
];

export function effectiveMethodology(plan: ScenePlan): Methodology {
  return plan.userOverride ?? plan.recommended;
}

/** Segment widths in percent of the bar: each score over the highest (at least 1). */
export function scoreBarWidths(scores: Record<Methodology, number>): number[] {
  const top = Math.max(1, ...METHODOLOGY_ORDER.map((m) => scores[m]));
  return METHODOLOGY_ORDER.map((m) => (scores[m] / top) * 100);
}
