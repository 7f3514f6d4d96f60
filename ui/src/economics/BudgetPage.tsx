import { PiggyBank, RotateCcw } from "lucide-react";
import { projectActions, useProject } from "../analysis/projectStore";
import { Button } from "../shell/ui/Button";
import { BudgetChart } from "./budget/BudgetChart";
import { BudgetStats } from "./budget/BudgetStats";
import { DepartmentTable } from "./budget/DepartmentTable";
import { DriverCards } from "./budget/DriverCards";
import { ScriptFirst } from "./budget/ScriptFirst";

export function BudgetPage() {
  const hasResult = useProject((s) => s.result !== null);
  if (!hasResult) {
    return (
      <ScriptFirst
        icon={<PiggyBank size={28} aria-hidden />}
        title="No budget yet"
        description="The dual-scenario budget builds from the methodology plan — Traditional vs Optimized Hybrid, with VP line items and rate-card provenance."
      />
    );
  }
  return <BudgetView />;
}

const seedEstimates = () =>
  void projectActions.seedProducerEstimatesFromHybrid().catch(() => undefined);

function BudgetView() {
  const rateCardVersion = useProject((s) => s.result!.budget.rateCardVersion);
  const engineVersion = useProject((s) => s.result!.budget.engineVersion);
  const estimateWarning = useProject((s) => s.producerTotals.estimateWarning);
  return (
    <div className="h-full overflow-y-auto animate-fade-in">
      <div className="mx-auto flex max-w-[1400px] flex-col gap-5 p-6">
        <header className="flex flex-wrap items-start justify-between gap-3">
          <div className="min-w-0">
            <p className="text-[11px] font-semibold uppercase tracking-[0.2em] text-film-gold">
              F3 · Live budget engine
            </p>
            <h2 className="font-display text-2xl font-semibold">Traditional vs Optimized Hybrid</h2>
            <p className="mt-1 text-sm text-muted-foreground" data-testid="budget-subline">
              Rate card {rateCardVersion} · engine {engineVersion} ·{" "}
              <span className="text-producer-estimate">Producer Estimate</span> /{" "}
              <span className="text-producer-actual">Actual</span> are editable and feed Strategy +
              exports.
            </p>
          </div>
          <Button
            variant="outline"
            size="sm"
            tooltip="Copy hybrid engine department totals into your producer estimate columns"
            onClick={seedEstimates}
          >
            <RotateCcw className="h-4 w-4" aria-hidden="true" />
            Reset estimates to hybrid
          </Button>
        </header>
        {estimateWarning ? (
          <p
            role="alert"
            className="rounded-xl border border-cost-up/50 bg-cost-up/10 px-4 py-3 text-sm text-cost-up"
            data-testid="estimate-warning"
          >
            {estimateWarning}
          </p>
        ) : null}
        <BudgetStats />
        <DepartmentTable />
        <DriverCards />
        <BudgetChart />
      </div>
    </div>
  );
}
