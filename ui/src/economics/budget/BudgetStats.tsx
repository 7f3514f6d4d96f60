import { useMoney, useProject } from "../../analysis/projectStore";
import { actualSubline, deltaFigure, estimateSubline, estimateVsActualSubline } from "./budgetView";
import { StatCard } from "./StatCard";

/** The six figures over the table: the engine's totals beside the producer's own. */
export function BudgetStats() {
  const totals = useProject((s) => s.result!.budget.totals);
  const schedule = useProject((s) => s.result!.budget.schedule);
  const producer = useProject((s) => s.producerTotals);
  const savings = useProject((s) => s.economicsView.savings);
  const money = useMoney();
  const departmentCount = useProject((s) => s.result!.budget.departments.length);
  return (
    <div
      className="grid grid-cols-2 gap-3 sm:grid-cols-3 xl:grid-cols-6"
      data-testid="budget-stats"
    >
      <StatCard
        caption="Traditional total"
        figure={money.money(totals.traditional)}
        sub={`${schedule.traditionalShootDays} shoot days`}
      />
      <StatCard
        caption="Hybrid total"
        figure={money.money(totals.hybrid)}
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
        figure={money.money(producer.estimateTotal)}
        sub={estimateSubline(producer, money)}
        accent="text-producer-estimate"
        testId="producer-estimate-card"
      />
      <StatCard
        caption="Producer actual"
        figure={producer.actualEntered > 0 ? money.money(producer.actualTotal) : "—"}
        sub={actualSubline(producer)}
        accent="text-producer-actual"
        testId="producer-actual-card"
      />
      <StatCard
        caption="Estimate vs actual"
        figure={deltaFigure(producer.actualVsEstimate, money)}
        sub={
          producer.actualEntered > 0
            ? `${estimateVsActualSubline(producer.actualVsEstimate)} · ${producer.actualEntered} of ${departmentCount} depts compared`
            : estimateVsActualSubline(producer.actualVsEstimate)
        }
        testId="estimate-vs-actual-card"
      />
    </div>
  );
}
