// The per-department comparison behind the Budget page's chart, and its summary in words.

import type { DepartmentSummary } from "../../lib/generated/records";
import type { Money } from "../../lib/money";
import type { FigureColumns } from "./budgetView";

export interface DepartmentBar {
  department: string;
  label: string;
  traditional: number;
  hybrid: number;
}

/** Departments with money in either scenario, in budget order. */
export function departmentBars(departments: DepartmentSummary[]): DepartmentBar[] {
  return departments
    .filter((d) => d.traditional !== 0 || d.hybrid !== 0)
    .map((d) => ({
      department: d.department,
      label: d.label,
      traditional: d.traditional,
      hybrid: d.hybrid,
    }));
}

/** One sentence that says what the chart shows, for readers who cannot see it. */
export function chartSummary(
  bars: DepartmentBar[],
  columns: FigureColumns,
  { money }: Money,
): string {
  const shown = [
    columns.traditional ? "traditional" : null,
    columns.hybrid ? "hybrid" : null,
  ].filter(Boolean);
  const head = `${shown.join(" and ")} cost for ${bars.length} department${bars.length === 1 ? "" : "s"}`;
  if (!columns.traditional || !columns.hybrid) {
    const key = columns.hybrid ? "hybrid" : "traditional";
    const top = bars.reduce<DepartmentBar | null>(
      (best, b) => (best === null || b[key] > best[key] ? b : best),
      null,
    );
    return top
      ? `${capitalise(head)}; largest: ${top.label} at ${money(top[key])}.`
      : `${capitalise(head)}.`;
  }
  let best: DepartmentBar | null = null;
  for (const b of bars) {
    if (
      b.traditional - b.hybrid > 0 &&
      (best === null || b.traditional - b.hybrid > best.traditional - best.hybrid)
    )
      best = b;
  }
  const saving = best
    ? `; largest hybrid saving: ${best.label}, ${money(best.traditional)} down to ${money(best.hybrid)}`
    : "; no department is cheaper on the hybrid plan";
  return `${capitalise(head)}${saving}.`;
}

function capitalise(text: string): string {
  return text.charAt(0).toUpperCase() + text.slice(1);
}
