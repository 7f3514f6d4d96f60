import { X } from "lucide-react";
import { projectActions } from "../../analysis/projectStore";
import { formatMoney } from "../../lib/format";
import type { CostAlternative } from "../../lib/generated/records";
import { Badge } from "../../shell/ui/Badge";
import { Button } from "../../shell/ui/Button";
import { Card } from "../../shell/ui/Card";
import { CATEGORY_LABEL } from "./levers";

export const removeLever = (id: string) =>
  void projectActions.removeCostAlternative(id).catch(() => undefined);

/** Every applied lever, whatever the posture, in catalog order. */
export function AppliedList({ applied }: { applied: CostAlternative[] }) {
  return (
    <Card className="p-5" data-testid="applied-alternatives">
      <h3 className="font-display text-[18px] font-semibold">Currently applied alternatives</h3>
      <ul className="mt-3 divide-y divide-border" aria-label="Currently applied alternatives">
        {applied.map((lever) => (
          <li key={lever.id} className="flex items-center gap-3 py-2.5" data-lever-id={lever.id}>
            <div className="flex shrink-0 flex-col items-start gap-1 sm:flex-row">
              <Badge variant="success">Applied</Badge>
              <Badge variant="outline">{CATEGORY_LABEL[lever.category]}</Badge>
            </div>
            <div className="min-w-0 flex-1">
              <p className="truncate text-sm font-medium">{lever.title}</p>
              <p className="truncate text-xs text-muted-foreground">
                {lever.tagline} · saves {formatMoney(lever.estimatedSavings)}
              </p>
            </div>
            <Button
              variant="ghost"
              size="sm"
              onClick={() => removeLever(lever.id)}
              aria-label={`Remove ${lever.title}`}
            >
              <X className="h-4 w-4" aria-hidden="true" />
              Remove
            </Button>
          </li>
        ))}
      </ul>
    </Card>
  );
}
