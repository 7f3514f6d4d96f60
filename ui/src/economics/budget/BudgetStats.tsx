import { useProject } from "../../analysis/projectStore";
import { formatMoney } from "../../lib/format";
import { actualSubline, deltaFigure, estimateSubline, estimateVsActualSubline } from "./budgetView";
import { StatCard } from "./StatCard";

/** The six figures over the table: the engine's totals beside the producer's own. */
export function BudgetStats() {
  const totals = useProject((s) => s.result!.budget.totals);
  const schedule = useProject((s) => s.result!.budget.schedule);
  const producer = useProject((s) => s.producerTotals);
  const savings = useProject((s) => s.economicsView.savings);
  return (
    <div className="grid grid-cols-2 gap-3 sm:grid-cols-3 xl:grid-cols-6" data-testid="budget-stats">
      <StatCard
        caption="Traditional total"
        figure={formatMoney(totals.traditional)}
        sub={`${schedule.traditionalShootDays} shoot days`}
      />
      <StatCard
        caption="Hybrid total"
        figure={formatMoney(totals.hybrid)}
        sub={`${schedule.hybridPracticalDays} prac + ${schedule.hybridVolumeDays} vol · incl. cost-opt`}
        accent="text-primary"
      />
      {savings ? (
        <StatCard
          caption={savings.caption}
          figure={savings.figure}
          sub={savings.sub}
          accent={savings.increase ? "text-cost-up" : "text-savings"}
          testId="savings-card"
        />
      ) : null}
      <StatCard
        caption="Producer estimate"
        figure={formatMoney(producer.estimateTotal)}
        sub={estimateSubline(producer)}
        accent="text-producer-estimate"
        testId="producer-estimate-card"
      />
      <StatCard
        caption="Producer actual"
        figure={producer.actualEntered > 0 ? formatMoney(producer.actualTotal) : "—"}
        sub={actualSubline(producer)}
        accent="text-producer-actual"
        testId="producer-actual-card"
      />
      <StatCard
        caption="Estimate vs actual"
        figure={deltaFigure(producer.actualVsEstimate)}
        sub={estimateVsActualSubline(producer.actualVsEstimate)}
        testId="estimate-vs-actual-card"
      />
    </div>
  );
}
