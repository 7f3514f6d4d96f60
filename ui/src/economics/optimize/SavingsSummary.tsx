import { Trash2 } from "lucide-react";
import { projectActions, useMoney, useProject } from "../../analysis/projectStore";
import { Button } from "../../shell/ui/Button";
import { Card } from "../../shell/ui/Card";

const clearAll = () => void projectActions.clearCostAlternatives().catch(() => undefined);

/** What the applied levers are worth now, beside the topsheet and the producer's estimate. */
export function SavingsSummary() {
  const appliedSavings = useProject((s) => s.economicsView.optimize?.appliedSavingsText ?? "");
  const appliedIds = useProject((s) => s.costOptimization.appliedAlternativeIds);
  const hybrid = useProject((s) => s.result!.budget.totals.hybrid);
  const estimate = useProject((s) => s.producerTotals.estimateTotal);
  const { money } = useMoney();
  return (
    <Card
      className="flex min-w-0 flex-col gap-3 border-film-gold/40 bg-film-gold/5 p-5"
      data-testid="savings-summary"
    >
      <div>
        <p className="text-[11px] font-semibold uppercase tracking-wider text-muted-foreground">
          Live applied savings
        </p>
        <p className="money text-3xl font-semibold text-savings" data-testid="live-applied-savings">
          {appliedSavings}
        </p>
      </div>
      <dl className="space-y-1 text-sm">
        <Row term="Hybrid topsheet" value={money(hybrid)} testId="summary-hybrid" />
        <Row
          term="Producer estimate"
          value={money(estimate)}
          className="text-producer-estimate"
          testId="summary-estimate"
        />
        <Row term="Alternatives on" value={String(appliedIds.length)} testId="summary-count" />
      </dl>
      {appliedIds.length > 0 ? (
        <Button
          variant="outline"
          size="sm"
          className="w-full"
          tooltip="Remove every accepted cost lever and restore the hybrid topsheet"
          onClick={clearAll}
        >
          <Trash2 className="h-4 w-4" aria-hidden="true" />
          Clear all applied
        </Button>
      ) : null}
    </Card>
  );
}

function Row({
  term,
  value,
  className,
  testId,
}: {
  term: string;
  value: string;
  className?: string;
  testId: string;
}) {
  return (
    <div className="flex items-baseline justify-between gap-2">
      <dt className="text-muted-foreground">{term}</dt>
      <dd className={`money ${className ?? ""}`} data-testid={testId}>
        {value}
      </dd>
    </div>
  );
}
