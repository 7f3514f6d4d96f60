import { useMoney, useProject } from "../../analysis/projectStore";
import { Badge } from "../../shell/ui/Badge";
import { Card, CardContent, CardHeader, CardTitle } from "../../shell/ui/Card";
import { lineDrivers } from "./budgetView";

/** The budget's assumptions beside the lines that drive its volume and hybrid spend. */
export function DriverCards() {
  const budget = useProject((s) => s.result!.budget);
  const drivers = lineDrivers(budget);
  const { money } = useMoney();
  return (
    <div className="grid gap-4 lg:grid-cols-2">
      <Card data-testid="assumptions-card">
        <CardHeader className="pb-3">
          <CardTitle>Assumptions</CardTitle>
        </CardHeader>
        <CardContent>
          <ul className="space-y-2 text-sm">
            {budget.assumptions.map((text, i) => (
              <li key={i} className="flex gap-2">
                <span className="text-film-gold" aria-hidden="true">
                  ▸
                </span>
                <span className="min-w-0">{text}</span>
              </li>
            ))}
          </ul>
        </CardContent>
      </Card>
      <Card data-testid="line-drivers-card">
        <CardHeader className="pb-3">
          <CardTitle>VP &amp; hybrid line drivers</CardTitle>
        </CardHeader>
        <CardContent>
          <ul
            className="max-h-[13rem] space-y-2 overflow-y-auto pr-1"
            aria-label="VP and hybrid line drivers"
            tabIndex={0}
          >
            {drivers.map((line) => (
              <li
                key={line.id}
                className="flex items-start justify-between gap-3 text-sm"
                data-line-id={line.id}
              >
                <div className="min-w-0">
                  <div className="font-medium">{line.account}</div>
                  <div className="truncate text-xs text-muted-foreground" title={line.source}>
                    {line.source}
                  </div>
                </div>
                <span className="money shrink-0">{money(line.total)}</span>
              </li>
            ))}
          </ul>
          <Badge variant="secondary" className="mt-3" data-testid="line-items-badge">
            {budget.lineItems.length} line items with provenance
          </Badge>
        </CardContent>
      </Card>
    </div>
  );
}
