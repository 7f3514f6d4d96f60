// What the Budget page shows of the displayed budget: the figure columns of a scenario view, the
// virtual-production line drivers, and the wording of the producer stat cards.

import type { Budget, BudgetLineItem, ProducerTotals } from "../../lib/generated/records";
import type { ScenarioView } from "../../analysis/projectStore";
import type { Money } from "../../lib/money";

export interface FigureColumns {
  traditional: boolean;
  hybrid: boolean;
  delta: boolean;
}

export function figureColumns(view: ScenarioView): FigureColumns {
  return {
    traditional: view !== "hybrid",
    hybrid: view !== "traditional",
    delta: view === "compare",
  };
}

export const MAX_LINE_DRIVERS = 12;

/** Lines that drive the volume and hybrid spend: every virtual-production line and every
 * hybrid-scenario line that at least one scene drives, in line order, at most twelve. */
export function lineDrivers(budget: Budget): BudgetLineItem[] {
  return budget.lineItems
    .filter(
      (line) =>
        line.department === "VIRTUAL_PRODUCTION" ||
        (line.scenario === "hybrid" && line.drivenBySceneIds.length > 0),
    )
    .slice(0, MAX_LINE_DRIVERS);
}

export function estimateSubline(totals: ProducerTotals, money: Money): string {
  return totals.estimateVsHybrid === 0
    ? "Matches hybrid engine"
    : `${money.delta(totals.estimateVsHybrid)} vs hybrid`;
}

export function actualSubline(totals: ProducerTotals): string {
  return totals.actualEntered > 0
    ? `${totals.actualEntered} depts entered`
    : "Enter actuals as you spend";
}

export function estimateVsActualSubline(actualVsEstimate: number | null): string {
  if (actualVsEstimate === null) return "Waiting on actuals";
  if (actualVsEstimate > 0) return "Over estimate";
  if (actualVsEstimate < 0) return "Under estimate";
  return "On target";
}

/** Signed difference; "—" when it is zero or there is nothing to compare yet. */
export function deltaFigure(amount: number | null, money: Money): string {
  return amount === null ? "—" : money.delta(amount);
}

/** The Delta column's colour: savings when the hybrid is cheaper, cost-up when dearer. */
export function deltaTone(delta: number): string {
  if (delta < 0) return "text-savings";
  if (delta > 0) return "text-cost-up";
  return "text-muted-foreground";
}

/** A saving is drawn in the savings colour; a negative one (the hybrid costs more) in the
 * warning colour. */
export function savingsAccent(savings: number): string {
  return savings < 0 ? "text-cost-up" : "text-savings";
}
